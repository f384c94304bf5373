// ValueTween<T>: animates any value reached through a getter and a setter (float, int, Vector2,
// Vector3, Vector4, Color, Quaternion). Created by Tweens::To / Tweens::BlendableBy.
#pragma once

#include "platform/engine/Log.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/detail/ValueTraits.h"

#include <functional>
#include <memory>

namespace Engine {

template <class T> class ValueTween final : public TweenSetters<ValueTween<T>, Tweener> {
    static_assert(detail::IsTweenable<T>::value, "ValueTween: no interpolation is defined for this type");
    using Traits = detail::ValueTraits<T>;
    using Base = TweenSetters<ValueTween<T>, Tweener>;

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using typename Base::Handle;

    // Prefer Tweens::To, which also hands the tween to the current TweenManager. A blendable
    // tween is relative and adds its change to whatever other tweens do to the same value.
    ValueTween(Getter getter, Setter setter, T endValue, float duration, bool blendable = false)
        : Base(duration)
        , getter_(std::move(getter))
        , setter_(std::move(setter))
        , end_(endValue)
        , blendable_(blendable)
    {
        if (blendable_)
            this->SetRelativeFlag(true);
    }

    // Plays from the given end value to the current value instead; with isRelative the start is
    // the current value plus the end value. The target jumps to the start at once.
    Handle From(bool isRelative = false)
    {
        if (!CanSetStart())
            return this->Typed();
        const T current = getter_();
        start_ = isRelative ? Traits::Apply(current, end_) : end_;
        end_ = current;
        startSet_ = true;
        endResolved_ = true;
        setter_(start_);
        return this->Typed();
    }

    // Plays from startValue instead of the value at start; the target jumps to it at once.
    Handle FromValue(const T& startValue)
    {
        if (!CanSetStart())
            return this->Typed();
        start_ = startValue;
        startSet_ = true;
        setter_(start_);
        return this->Typed();
    }

    // Valid once the tween has started (or after From/FromValue).
    [[nodiscard]] const T& StartValue() const { return start_; }
    // The resolved end value once started; before that, the value as given.
    [[nodiscard]] const T& EndValue() const { return end_; }
    [[nodiscard]] bool IsBlendable() const { return blendable_; }

private:
    bool CanSetStart()
    {
        if (!this->IsActive() || this->started())
            return false;
        if (blendable_) {
            Log::Warning("Tween: a blendable tween always starts from the current value; From is ignored");
            return false;
        }
        return true;
    }

    void Startup() override
    {
        if (!startSet_)
            start_ = getter_();
        if (this->IsRelative() && !endResolved_)
            end_ = Traits::Apply(start_, end_);
        endResolved_ = true;
        change_ = Traits::Offset(start_, end_);
        applied_ = start_;
    }

    void Apply(float, float eased, int increments, bool) override
    {
        T value = Traits::Lerp(start_, end_, eased);
        if (increments != 0)
            value = Traits::Apply(value, Traits::Repeat(change_, increments));
        if (blendable_) {
            // Only this tween's own change since its last step, so other tweens keep theirs.
            const T offset = Traits::Offset(applied_, value);
            applied_ = value;
            setter_(Traits::Apply(getter_(), offset));
            return;
        }
        setter_(value);
    }

    void ReleaseClosures() override
    {
        Tweener::ReleaseClosures();
        getter_ = nullptr;
        setter_ = nullptr;
    }

    Getter getter_;
    Setter setter_;
    T start_ {};
    T end_ {};
    T change_ {};
    T applied_ {};
    bool startSet_ = false;
    bool endResolved_ = false;
    bool blendable_ = false;
};

template <class T> using ValueTweenHandle = std::shared_ptr<ValueTween<T>>;

} // namespace Engine
