#include "platform/engine/Resources.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine {

void ResourceRequest::OnCompleted(std::function<void(ResourceRequest&)> callback)
{
    if (!callback)
        return;
    if (done_)
        callback(*this);
    else
        completed_.push_back(std::move(callback));
}

ResourceRegistry::ResourceRegistry(std::string root)
    : root_(std::move(root))
{
}

ResourceRegistry::~ResourceRegistry()
{
    for (auto& p : pending_)
        if (p.fileRead.valid())
            p.fileRead.wait();
}

bool ResourceRegistry::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos
        || path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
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

void ResourceRegistry::Register(std::string path, Factory factory)
{
    providers_[std::move(path)] = std::move(factory);
}

void ResourceRegistry::RegisterPrefab(std::string path, Prefab::Builder builder)
{
    auto prefab = std::make_shared<Prefab>(std::move(builder));
    Register(std::move(path), [prefab] { return prefab; });
}

void ResourceRegistry::RegisterAsset(std::string path, std::shared_ptr<Asset> asset)
{
    Register(std::move(path), [asset] { return asset; });
}

std::string ResourceRegistry::FindFile(std::string_view path) const
{
    if (root_.empty() || !IsSafePath(path))
        return {};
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
        const auto inside = ec ? std::filesystem::path() : real.lexically_relative(realRoot);
        if (ec || inside.empty() || *inside.begin() == "..") {
            Log::Warning("Resource '" + file + "' leads out of the resource root '" + root_
                + "' through a symbolic link; it loads as missing");
            return {};
        }
        return file;
    }
    return {};
}

bool ResourceRegistry::Exists(std::string_view path) const
{
    return providers_.find(path) != providers_.end() || !FindFile(path).empty();
}

std::shared_ptr<Asset> ResourceRegistry::ReadFile(const std::string& file, const std::string& path)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string ext = std::filesystem::path(file).extension().string();
    std::shared_ptr<Asset> asset;
    if (ext == ".json" || ext == ".txt") {
        auto text = std::make_shared<TextAsset>();
        text->text.assign(bytes.begin(), bytes.end());
        asset = text;
    } else {
        auto binary = std::make_shared<BinaryAsset>();
        binary->bytes = std::move(bytes);
        asset = binary;
    }
    return asset;
}

std::shared_ptr<ResourceRequest> ResourceRegistry::LoadAsync(std::string_view path)
{
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = std::string(path);
    Pending pending { request, {}, {}, Runtime::Current() ? Runtime::Current()->time().frameCount : 0 };
    if (!IsSafePath(path)) {
        Log::Warning("Resource path '" + std::string(path) + "' leaves the resource root; it loads as missing");
    } else if (auto it = providers_.find(path); it != providers_.end()) {
        pending.factory = it->second;
    } else if (std::string file = FindFile(path); !file.empty()) {
        std::string p(path);
        pending.fileRead = std::async(std::launch::async, [file, p] { return ReadFile(file, p); });
    }
    pending_.push_back(std::move(pending));
    return request;
}

std::shared_ptr<Asset> ResourceRegistry::Load(std::string_view path)
{
    std::shared_ptr<Asset> asset;
    if (!IsSafePath(path)) {
        Log::Warning("Resource path '" + std::string(path) + "' leaves the resource root; it loads as missing");
        return nullptr;
    }
    if (auto it = providers_.find(path); it != providers_.end())
        asset = it->second ? it->second() : nullptr;
    else if (std::string file = FindFile(path); !file.empty())
        asset = ReadFile(file, std::string(path));
    if (asset) {
        asset->path = std::string(path);
        if (asset->name.empty()) {
            auto slash = path.rfind('/');
            asset->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
        }
    }
    return asset;
}

void ResourceRegistry::CompleteLoads(int64_t frame)
{
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        std::shared_ptr<Asset> asset;
        if (p.fileRead.valid())
            asset = p.fileRead.get();
        else if (p.factory)
            asset = p.factory();
        const std::string& path = p.request->path_;
        if (asset) {
            asset->path = path;
            if (asset->name.empty()) {
                auto slash = path.rfind('/');
                asset->name = slash == std::string::npos ? path : path.substr(slash + 1);
            }
        }
        p.request->asset_ = std::move(asset);
        p.request->done_ = true;
        auto callbacks = std::move(p.request->completed_);
        p.request->completed_.clear();
        for (auto& cb : callbacks)
            cb(*p.request);
    }
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent)
{
    if (!prefab || !prefab->builder()) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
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
    return Runtime::Current()->resources().LoadAsync(path);
}

std::shared_ptr<Asset> Resources::Load(std::string_view path)
{
    return Runtime::Current()->resources().Load(path);
}

} // namespace Engine
