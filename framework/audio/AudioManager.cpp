// Allocation, the play calls, the per-handle and all-node operations, and the recycling
// pass of the audio manager.
#include "framework/audio/AudioManager.h"

#include "framework/core/FrameworkMain.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace TernFramework::Core {

void AudioManager::Awake()
{
    // The first manager to wake keeps the place; a later one doesn't replace it here.
    if (!instance)
        instance = this;
}

void AudioManager::Init()
{
    // The root decides how many idle nodes the pool may hold; without a root the default applies.
    // A repeated call replaces the pool and drops what it held.
    const FrameworkMain* root = FrameworkMain::instance;
    nodePool = std::make_unique<RefPool>(root ? root->sound_pool_max : kDefaultPoolMax);
}

RefPool& AudioManager::Pool()
{
    // Play calls before the kit's Init still get a pool.
    if (!nodePool)
        Init();
    return *nodePool;
}

void AudioManager::SetMuted(bool value)
{
    _muted = value;
    // Sounds in use are faded and keep their handles, while the play calls refuse new ones as long
    // as the flag is set.
    MuteAll(kMuteFade, value);
}

void AudioManager::SetVolume(float value)
{
    // Values outside 0 to 1 are pulled in, so 1.4 becomes 1. The result goes to the sounds in use
    // at once and to later ones when they start.
    _volume = std::clamp(value, 0.0f, 1.0f);
    for (auto& node : usingNodes)
        if (Engine::AudioSource* source = node->player.Get())
            source->SetVolume(_volume);
}

void AudioManager::CachePoolNode(int32_t _len)
{
    RefPool& pool = Pool();
    for (int32_t i = 0; i < _len; ++i) {
        auto node = std::make_shared<AudioNode>();
        // The count before and after Add shows whether the pool took the node. A full pool leaves
        // it unchanged, and the node is then destroyed, since nothing would ever hand it out.
        const int32_t before = pool.GetRefCount();
        pool.Add(node);
        if (pool.GetRefCount() == before)
            node->Destroy();
    }
}

int32_t AudioManager::GetCacheCount() const
{
    return nodePool ? nodePool->GetRefCount() : 0;
}

std::shared_ptr<AudioNode> AudioManager::Allocate()
{
    std::shared_ptr<AudioNode> node = Pool().Get<AudioNode>();
    node->EnsurePlayer();
    // Removes an equal entry before adding the node, so that a node handed out again is listed
    // once and Logic can't recycle it twice.
    std::erase_if(usingNodes, [&](const std::shared_ptr<AudioNode>& n) { return *n == *node; });
    usingNodes.push_back(node);
    return node;
}

int32_t AudioManager::PlaySound2D(std::shared_ptr<const Engine::AudioClip> clip, bool isLoop, float _pitch)
{
    // A missing clip or a muted manager gives -1 and takes no node from the pool.
    if (!clip || _muted)
        return -1;
    std::shared_ptr<AudioNode> node = Allocate();
    Engine::AudioSource* source = node->player.Get();
    source->SetClip(std::move(clip));
    source->SetLoop(isLoop);
    source->SetSpatialBlend(0);
    source->SetVolume(_volume);
    source->SetPitch(_pitch);
    // The node may have been muted during its previous use, so this is reset along with the other
    // settings.
    source->SetMute(false);
    node->isPause = false;
    source->Play();
    return node->handle;
}

int32_t AudioManager::PlaySoundAtPoint(std::shared_ptr<const Engine::AudioClip> clip, Engine::Vector3 Pos, bool isLoop)
{
    if (!clip || _muted)
        return -1;
    std::shared_ptr<AudioNode> node = Allocate();
    Engine::AudioSource* source = node->player.Get();
    source->transform()->SetPosition(Pos);
    source->SetClip(std::move(clip));
    source->SetLoop(isLoop);
    source->SetSpatialBlend(1);
    source->SetVolume(_volume);
    // Nodes are shared: a pitch left by an earlier 2D sound must not carry over.
    source->SetPitch(1);
    source->SetMute(false);
    node->isPause = false;
    source->Play();
    return node->handle;
}

// Searches only nodes in use. Once a sound has been recycled its node is no longer found here, and
// Pause, Resume and Stop do nothing for a handle without a match.
AudioNode* AudioManager::FindNode(int32_t _handle) const
{
    for (auto& node : usingNodes)
        if (node->handle == _handle)
            return node.get();
    return nullptr;
}

void AudioManager::Pause(int32_t _handle, float _time)
{
    if (AudioNode* node = FindNode(_handle))
        node->Pause(_time);
}

void AudioManager::Resume(int32_t _handle, float _time)
{
    if (AudioNode* node = FindNode(_handle))
        node->Resume(_time);
}

void AudioManager::Stop(int32_t _handle, float _time)
{
    if (AudioNode* node = FindNode(_handle))
        node->Stop(_time);
}

template <class Op> void AudioManager::ForEachInUse(Op&& op)
{
    // A copy: an operation that completes an earlier fade runs its final step at once.
    const std::vector<std::shared_ptr<AudioNode>> nodes = usingNodes;
    for (auto& node : nodes)
        op(*node);
}

void AudioManager::PauseAll(float _time)
{
    ForEachInUse([_time](AudioNode& node) { node.Pause(_time); });
}

void AudioManager::ResumeAll(float _time)
{
    ForEachInUse([_time](AudioNode& node) { node.Resume(_time); });
}

void AudioManager::StopAll(float _time)
{
    ForEachInUse([_time](AudioNode& node) { node.Stop(_time); });
}

void AudioManager::MuteAll(float _time, bool _isMute)
{
    ForEachInUse([_time, _isMute](AudioNode& node) { node.Mute(_time, _isMute); });
}

void AudioManager::Logic(float _time)
{
    for (size_t i = 0; i < usingNodes.size();) {
        if (usingNodes[i]->isPlaying()) {
            ++i;
            continue;
        }
        // Taken out before the erase so the node survives it. The index stays put because the next
        // node moves into the gap: if B of A, B, C is done, C is checked next at index 1.
        std::shared_ptr<AudioNode> done = std::move(usingNodes[i]);
        usingNodes.erase(usingNodes.begin() + static_cast<std::ptrdiff_t>(i));
        Pool().Recycle(std::move(done));
    }
}

} // namespace TernFramework::Core
