// The resource registry. A path without extension ("Data/Question", "UI/UIGameMain")
// maps to a provider: a file under the resource root (JSON and text files become
// TextAssets, other files BinaryAssets), a template (prefab) or generated asset that
// content/ registered. A load completes in a later frame: the file is read by the
// registry's one loader thread and the result handed over at the start of the first
// frame after the read has finished (the frame never waits for a read). A missing path,
// a file that cannot be read and a path that tries to leave the resource root
// (absolute, "..", backslashes) each log one line naming the path and load as missing.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/detail/Completion.h"

#include <functional>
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
class ResourceRequest : public detail::Completion<ResourceRequest> {
public:
    [[nodiscard]] const std::shared_ptr<Asset>& asset() const { return asset_; }
    template <class T> [[nodiscard]] std::shared_ptr<T> As() const { return std::dynamic_pointer_cast<T>(asset_); }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    friend class ResourceRegistry;
    friend class Resources;
    using Completion::Finish;
    std::string path_;
    std::shared_ptr<Asset> asset_;
};

namespace detail {
class FileLoader;
struct FileRead;
} // namespace detail

class ResourceRegistry {
public:
    using Factory = std::function<std::shared_ptr<Asset>()>;

    explicit ResourceRegistry(std::string root);
    ~ResourceRegistry();

    // Registers a provider for a path; a later registration for the same path wins.
    void Register(std::string path, Factory factory);
    void RegisterPrefab(std::string path, Prefab::Builder builder);
    void RegisterAsset(std::string path, std::shared_ptr<Asset> asset);
    // Takes back what was registered under `path`; a file of that path still loads.
    void Unregister(std::string_view path);
    [[nodiscard]] bool Exists(std::string_view path) const;

    // Completes at the start of the next frame (see CompleteLoads).
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    // At once, on this thread: for tools and boot code outside the frame loop.
    std::shared_ptr<Asset> Load(std::string_view path);
    template <class T> std::shared_ptr<T> Load(std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(Load(path));
    }

    // Frame-loop entry point: finishes, in the order they were made, the requests made
    // before this frame, up to the first whose file is still being read.
    void CompleteLoads(int64_t frame);
    [[nodiscard]] size_t pendingCount() const { return pending_.size(); }
    // Blocks until every file read asked for so far has finished, so that a load completes
    // in the next frame: the headless host calls it before each frame (its runs must not
    // depend on disk timing), as do tests and tools; the window host never does.
    void WaitForReads() const;

    [[nodiscard]] const std::string& root() const { return root_; }
    // True for a relative path made of plain names (no "..", ".", empty parts, '\\').
    [[nodiscard]] static bool IsSafePath(std::string_view path);

private:
    struct Pending {
        std::shared_ptr<ResourceRequest> request;
        std::shared_ptr<detail::FileRead> fileRead; // for file-backed loads
        Factory factory; // for registered providers
        int64_t frame;
    };
    // `reported` (when given) turns true when the miss has already been logged.
    std::string FindFile(std::string_view path, bool* reported = nullptr) const;
    // False, with one line saying why, when the path loads as missing; else `file` is the
    // file to read (empty for a registered provider).
    bool CheckPath(std::string_view path, std::string& file) const;
    static std::shared_ptr<Asset> MakeAsset(detail::FileRead& read, std::string_view path);
    static void Name(Asset& asset, std::string_view path);

    std::string root_;
    std::map<std::string, Factory, std::less<>> providers_;
    std::vector<Pending> pending_;
    std::unique_ptr<detail::FileLoader> loader_; // made on the first file read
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
