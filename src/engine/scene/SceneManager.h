#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Progress of an asynchronous scene load; progress reaches 0.9 while loading and 1 when the
// new scene is active (isDone).
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

// Scenes are built by name ("Loading", "Home", "GamePlay") from layouts "Scenes/<name>".
// Loads take effect in the late phase of the frame; a second request in the same frame is ignored.
class SceneManager {
  public:
    using Builder = std::function<std::unique_ptr<Node>(const std::string& name, std::string* error)>;
    using Listener = std::function<void(const std::string& sceneName)>;

    static SceneManager& Get();

    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return active_; }
    bool IsLoading() const { return pending_ != nullptr; }

    int AddLoadedListener(Listener l);
    int AddUnloadedListener(Listener l);
    void RemoveListener(int id);

    void SetBuilder(Builder b) { builder_ = std::move(b); }
    const std::string& LastError() const { return lastError_; }
    void Reset();

  private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int step = 0;
        std::unique_ptr<Node> built;
    };
    void EnsureHook();
    void Advance();
    void Activate(std::unique_ptr<Node> root, const std::string& name);

    std::string active_;
    std::unique_ptr<Pending> pending_;
    Builder builder_;
    struct L {
        int id;
        bool loaded;
        Listener fn;
    };
    std::vector<L> listeners_;
    int nextId_ = 1;
    int hook_ = 0;
    std::string lastError_;
};

}  // namespace engine
