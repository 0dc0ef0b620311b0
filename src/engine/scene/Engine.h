#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;
class Behaviour;

enum class FramePhase { Input, PreUpdate, PostTweens, PostLate };

// The frame loop and the owner of the live roots (the active scene and the persistent root).
// A frame: dispatcher and input -> Start/Update -> routines -> tweens -> fixed steps ->
// LateUpdate -> late work (scene loads, destroys). Rendering is the caller's next step.
class Engine {
  public:
    static Engine& Get();

    // One frame of realDt seconds (scaled by timeScale for game time).
    void Frame(double realDt);

    Node* PersistentRoot();
    Node* SceneRoot();                              // root of the active scene (an empty one before any load)
    void SetSceneRoot(std::unique_ptr<Node> root);  // replaces (and destroys) the previous scene root
    std::unique_ptr<Node> TakeRoot(Node* root);
    std::vector<Node*> Roots() const;  // persistent root last, so scene objects come first in tree order

    void QueueDestroy(Node* node);
    void QueueComponentRemoval(Node* node, Behaviour* component);
    void RunLate(std::function<void()> work);  // at the end of this frame
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Tears down every node, routine, tween and listener (tests, quit).
    void Reset();

    Node* FindNodeById(uint64_t id) const;
    void RegisterNode(Node* n);
    void UnregisterNode(Node* n);
    void NoteBehaviourGone(Behaviour* b);
    size_t NodeCount() const { return nodes_.size(); }

  private:
    void RunHooks(FramePhase phase);
    void ProcessLateWork();

    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    std::vector<uint64_t> destroyQueue_;
    std::vector<std::pair<uint64_t, Behaviour*>> componentRemovals_;
    std::vector<std::function<void()>> lateWork_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::unordered_map<uint64_t, Node*> nodes_;
    std::vector<Behaviour*> active_;
    std::unordered_set<Behaviour*> gone_;
    bool iterating_ = false;
    bool resetting_ = false;
};

}  // namespace engine
