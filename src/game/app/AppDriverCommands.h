#pragma once

namespace engine {
class Driver;
}

namespace tessaline {

// The app framework's driver commands (docs/driver.md):
//   set consent WORDS...           the consent simulator (required, fail-form, never, latency 2, ...)
//   relaunch                       a second launch on the same data
//   fade SCENE [SCENE...]          scene changes asked in the same frame, through the root's fade
//   effect flyin KIND COUNT        a fly-in whose arrivals are recorded (expect arrivals)
//   effect flyup KIND TEXT [short] / effect text TEXT [red|green|white|grey] [short] / effect fail-video
//   box open TEMPLATE [NAME]       opens a box of a template through the popup stack; box close-top
//   expect arrivals N FIRST GAP [TOL], expect boxes ORDER..., expect fill TARGET V, print boxes
class AppDriverCommands {
  public:
    static void Register(engine::Driver& driver);
};

}  // namespace tessaline
