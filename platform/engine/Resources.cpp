/*
 * Finds content by path, first among registered providers and then as a file under the root, and
 * hands it out as an Asset. Load does so at once; LoadAsync queues an entry with a factory or a
 * background read, and CompleteLoads later turns the entries into assets in request order. Both
 * routes share the same path check, provider call, conversion and naming, and content that cannot
 * be had is logged and comes back as null. Instantiate builds a GameObject from a Prefab, and the
 * static Resources calls forward to the registry of the current Runtime.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/detail/FileLoader.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

namespace Engine {

ResourceRegistry::ResourceRegistry(std::string root)
    : root_(std::move(root))
{
}

ResourceRegistry::~ResourceRegistry() = default;

bool ResourceRegistry::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos
        || path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    // Each part between slashes must be a real name: "sprites/hero" passes, while "a//b", "../a"
    // and "a/" do not. The loop also runs when start equals the size, which is how a trailing
    // slash shows up as an empty part.
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part
            = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

// A second registration of the same path replaces the first.
void ResourceRegistry::Register(std::string path, Factory factory)
{
    providers_[std::move(path)] = std::move(factory);
}

void ResourceRegistry::RegisterPrefab(std::string path, Prefab::Builder builder)
{
    // The lambda holds the one Prefab, so each load of this path returns the same object and not a
    // copy.
    auto prefab = std::make_shared<Prefab>(std::move(builder));
    Register(std::move(path), [prefab] { return prefab; });
}

void ResourceRegistry::RegisterAsset(std::string path, std::shared_ptr<Asset> asset)
{
    Register(std::move(path), [asset] { return asset; });
}

std::string ResourceRegistry::FindFile(std::string_view path, bool* reported) const
{
    if (root_.empty() || !IsSafePath(path))
        return {};
    // Paths are given without an extension, and the order here decides between files of the same
    // name: "data.json" hides "data.txt".
    static const char* kExtensions[] = { ".json", ".txt", ".png", ".wav", ".bytes" };
    for (const char* ext : kExtensions) {
        std::string file = root_ + "/" + std::string(path) + ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        // A symbolic link (of the file or of a folder on the way) must not lead out of the
        // root: confine the real path, not the text.
        const auto real = std::filesystem::canonical(file, ec);
        const auto realRoot = ec ? std::filesystem::path() : std::filesystem::canonical(root_, ec);
        // With the root at "/res", "/res/a.png" becomes "a.png" and is accepted, while
        // "/other/a.png" becomes "../other/a.png" and is refused.
        const auto inside = ec ? std::filesystem::path() : real.lexically_relative(realRoot);
        if (ec || inside.empty() || *inside.begin() == "..") {
            Log::Warning("Resource '" + file + "' leads out of the resource root '" + root_
                + "' through a symbolic link; it loads as missing");
            // Tells CheckPath that a warning has been given, so it does not also log the file as
            // nonexistent.
            if (reported)
                *reported = true;
            return {};
        }
        return file;
    }
    return {};
}

void ResourceRegistry::Unregister(std::string_view path)
{
    if (auto it = providers_.find(path); it != providers_.end())
        providers_.erase(it);
}

bool ResourceRegistry::Exists(std::string_view path) const
{
    return providers_.find(path) != providers_.end() || !FindFile(path).empty();
}

// True with an empty `file` means a provider is registered, which wins over a file of the same
// path; true with a name means that file is to be read. Load and LoadAsync rely on this
// distinction.
bool ResourceRegistry::CheckPath(std::string_view path, std::string& file) const
{
    file.clear();
    if (!IsSafePath(path)) {
        Log::Warning("Resource path '" + std::string(path) + "' leaves the resource root; it loads as missing");
        return false;
    }
    if (providers_.find(path) != providers_.end())
        return true;
    bool reported = false;
    file = FindFile(path, &reported);
    if (file.empty() && !reported)
        Log::Warning("Resource '" + std::string(path) + "' does not exist; it loads as missing");
    return !file.empty();
}

void ResourceRegistry::Name(Asset& asset, std::string_view path)
{
    asset.path = std::string(path);
    // A name the provider has set is kept; otherwise "sprites/hero" gives "hero".
    if (asset.name.empty()) {
        auto slash = path.rfind('/');
        asset.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
}

std::shared_ptr<Asset> ResourceRegistry::MakeAsset(detail::FileRead& read, std::string_view path)
{
    if (!read.ok) {
        Log::Warning(
            "Resource '" + std::string(path) + "' could not be read (" + read.error + "); it loads as missing");
        return nullptr;
    }
    // The extension of the file that was found picks the type: .json and .txt become a TextAsset,
    // and the rest a BinaryAsset that takes over the bytes, leaving `read` without them.
    const std::string ext = std::filesystem::path(read.file).extension().string();
    if (ext == ".json" || ext == ".txt") {
        auto text = std::make_shared<TextAsset>();
        text->text.assign(read.bytes.begin(), read.bytes.end());
        return text;
    }
    auto binary = std::make_shared<BinaryAsset>();
    binary->bytes = std::move(read.bytes);
    return binary;
}

namespace {
// A provider is content code: a throw is logged and the load completes as missing.
std::shared_ptr<Asset> Provide(const ResourceRegistry::Factory& factory, std::string_view path)
{
    try {
        return factory ? factory() : nullptr;
    } catch (...) {
        Log::Error("The provider of resource '" + std::string(path) + "' raised: " + DescribeCurrentException());
        return nullptr;
    }
}
} // namespace

std::shared_ptr<ResourceRequest> ResourceRegistry::LoadAsync(std::string_view path)
{
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = std::string(path);
    request->SetWhat("resource '" + request->path_ + "'");
    // The frame number keeps a request from completing in the frame that made it: one made in
    // frame 10 is finished in frame 11 at the earliest.
    Pending pending { request, {}, {}, Runtime::Current() ? Runtime::Current()->time().frameCount : 0 };
    if (std::string file; CheckPath(path, file)) {
        if (file.empty()) {
            // CheckPath has just found this provider, so the lookup cannot fail. The factory is
            // copied, so a later Unregister does not affect this request.
            pending.factory = providers_.find(path)->second;
        } else {
            if (!loader_)
                loader_ = std::make_unique<detail::FileLoader>();
            pending.fileRead = loader_->Read(std::move(file));
        }
    }
    // A refused path is queued too, with neither factory nor read, so the request still finishes
    // in its turn, with a null asset.
    pending_.push_back(std::move(pending));
    return request;
}

std::shared_ptr<Asset> ResourceRegistry::Load(std::string_view path)
{
    std::string file;
    if (!CheckPath(path, file))
        return nullptr;
    std::shared_ptr<Asset> asset;
    if (auto it = providers_.find(path); it != providers_.end()) {
        asset = Provide(it->second, path);
    } else {
        detail::FileRead read;
        read.file = std::move(file);
        detail::ReadWholeFile(read);
        asset = MakeAsset(read, path);
    }
    if (asset)
        Name(*asset, path);
    return asset;
}

// Blocks until the queued reads are done but finishes no request; CompleteLoads still has to run.
// The acquire load makes the bytes written by the reading thread visible here.
void ResourceRegistry::WaitForReads() const
{
    for (const auto& p : pending_)
        while (p.fileRead && !p.fileRead->done.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
}

void ResourceRegistry::CompleteLoads(int64_t frame)
{
    // Requests complete in the order they were made; a read still in progress holds back
    // the ones after it until a later frame.
    size_t ready = 0;
    // With A, B and C queued and B still reading, only A completes now, even if C is ready.
    while (ready < pending_.size() && pending_[ready].frame < frame
        && (!pending_[ready].fileRead || pending_[ready].fileRead->done.load(std::memory_order_acquire)))
        ++ready;
    if (ready == 0)
        return;
    // The due entries leave pending_ before any provider or Finish runs, since a provider may call
    // LoadAsync and grow the vector, which would invalidate references into it.
    std::vector<Pending> due(std::make_move_iterator(pending_.begin()),
        std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(ready)));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(ready));
    for (auto& p : due) {
        const std::string& path = p.request->path_;
        std::shared_ptr<Asset> asset;
        if (p.fileRead)
            asset = MakeAsset(*p.fileRead, path);
        else if (p.factory)
            asset = Provide(p.factory, path);
        if (asset)
            Name(*asset, path);
        // Set before Finish, so the result is in place once the request counts as finished.
        p.request->asset_ = std::move(asset);
        p.request->Finish();
    }
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent)
{
    if (!prefab || !prefab->builder()) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
    // Stays alive through both the creation of the root and the builder, and ends when the
    // function returns.
    BuildScope scope;
    GameObject* root = GameObject::Create(prefab->name.empty() ? std::string("GameObject") : prefab->name, parent);
    prefab->builder()(*root);
    return root;
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent)
{
    return Instantiate(prefab.get(), parent);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path)
{
    if (Runtime* rt = detail::RequireRuntime("Resources.LoadAsync('" + std::string(path) + "')"))
        return rt->resources().LoadAsync(path);
    // Nothing will ever complete it, so it is done at once, as missing.
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = std::string(path);
    request->Finish();
    return request;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path)
{
    Runtime* rt = detail::RequireRuntime("Resources.Load('" + std::string(path) + "')");
    return rt ? rt->resources().Load(path) : nullptr;
}

} // namespace Engine
