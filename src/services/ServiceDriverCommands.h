#pragma once

namespace engine {
class Driver;
}

namespace services {

// "set ads ...", "set remote KEY VALUE", "set services ...", "expect ad ...", "expect banner ...",
// "print ads" (docs/services.md).
void RegisterServiceDriverCommands(engine::Driver& driver);

}  // namespace services
