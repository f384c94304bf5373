// The queue as a sequence of play callbacks separated by the clips' lengths.
#include "framework/audio/SoundQueue.h"

#include "framework/audio/detail/PlayOnManager.h"
#include "platform/tween/Tweens.h"

namespace TernFramework::Core {

// Plays the listed clips through the audio manager, directly for a single clip and through a tween
// sequence for more. Callbacks and pauses alternate in it, so clips of 2 s and 3 s start at 0 s
// and 2 s.
void SoundQueue::Play()
{
    if (sounds.empty())
        return;
    if (sounds.size() == 1) {
        detail::PlayOnManager(sounds.front(), false, 1);
        return;
    }
    Engine::SequenceHandle sequence = Engine::Tweens::Sequence();
    sequence->SetTarget(this)->SetLifetime(LifeToken());
    for (size_t i = 0; i < sounds.size(); ++i) {
        std::shared_ptr<const Engine::AudioClip> clip = sounds[i];
        sequence->AppendCallback([clip] { detail::PlayOnManager(clip, false, 1); });
        // No pause follows the last clip; a null entry adds zero seconds, so its successor starts
        // at once.
        if (i + 1 < sounds.size())
            sequence->AppendInterval(clip ? clip->length() : 0.0f);
    }
}

} // namespace TernFramework::Core
