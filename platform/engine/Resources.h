// The resource registry. A path without extension ("Data/Question", "UI/UIGameMain")
// maps to a provider: a file under the resource root (JSON and text files become
// TextAssets, other files BinaryAssets), a template (prefab) or generated asset that
// content/ registered. A load completes in a later frame: the file is read off the main
// thread and the result handed over at the start of the next frame. Paths that try to
// leave the resource root (absolute, "..", backslashes) load as missing.
#pragma once

#include "platform/engine/Object.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class Asset {
public:
    virtual ~Asset() = default;
    std::string name; // last path element
    std::string path; // as requested
};

class TextAsset : public Asset {
public:
    std::string text;
};

class BinaryAsset : public Asset {
public:
    std::vector<unsigned char> bytes;
};

// A template: instantiating it runs the builder again on a fresh root object, giving an
// independent copy. Awake/OnEnable of the built components run once the whole
// hierarchy has been built, as if it had been loaded in one piece.
class Prefab : public Asset {
public:
    using Builder = std::function<void(GameObject& root)>;
    explicit Prefab(Builder builder)
        : builder_(std::move(builder))
    {
    }
    [[nodiscard]] const Builder& builder() const { return builder_; }

private:
    Builder builder_;
};

// A pending load; `asset` is null when the path is missing or did not load.
class ResourceRequest {
public:
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] const std::shared_ptr<Asset>& asset() const { return asset_; }
    template <class T> [[nodiscard]] std::shared_ptr<T> As() const { return std::dynamic_pointer_cast<T>(asset_); }
    [[nodiscard]] const std::string& path() const { return path_; }
    void OnCompleted(std::function<void(ResourceRequest&)> callback);

private:
    friend class ResourceRegistry;
    std::string path_;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
    std::vector<std::function<void(ResourceRequest&)>> completed_;
};

class ResourceRegistry {
public:
    using Factory = std::function<std::shared_ptr<Asset>()>;

    explicit ResourceRegistry(std::string root);
    ~ResourceRegistry();

    // Registers a provider for a path; a later registration for the same path wins.
    void Register(std::string path, Factory factory);
    void RegisterPrefab(std::string path, Prefab::Builder builder);
    void RegisterAsset(std::string path, std::shared_ptr<Asset> asset);
    [[nodiscard]] bool Exists(std::string_view path) const;

    // Completes at the start of the next frame (see CompleteLoads).
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    // At once, on this thread: for tools and boot code outside the frame loop.
    std::shared_ptr<Asset> Load(std::string_view path);
    template <class T> std::shared_ptr<T> Load(std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(Load(path));
    }

    // Frame-loop entry point: finishes every request made before this frame.
    void CompleteLoads(int64_t frame);
    [[nodiscard]] size_t pendingCount() const { return pending_.size(); }

    [[nodiscard]] const std::string& root() const { return root_; }
    // True for a relative path made of plain names (no "..", ".", empty parts, '\\').
    [[nodiscard]] static bool IsSafePath(std::string_view path);

private:
    struct Pending {
        std::shared_ptr<ResourceRequest> request;
        std::future<std::shared_ptr<Asset>> fileRead; // valid for file-backed loads
        Factory factory; // for registered providers
        int64_t frame;
    };
    std::string FindFile(std::string_view path) const;
    static std::shared_ptr<Asset> ReadFile(const std::string& file, const std::string& path);

    std::string root_;
    std::map<std::string, Factory, std::less<>> providers_;
    std::vector<Pending> pending_;
};

// Instantiates a template under parent (null: a root of the scene being built or the
// active scene). Returns null, with an error line, for a null template.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
// Copies an existing object by building it again from its template, when it has one.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);

class Resources {
public:
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    static std::shared_ptr<Asset> Load(std::string_view path);
    template <class T> static std::shared_ptr<T> Load(std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
};

} // namespace Engine
