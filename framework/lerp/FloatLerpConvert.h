// A stored range map: the clamped input-to-output mapping of MathTools::Lerp with its four
// bounds kept on the object, for sliders and lerp groups that map many values the same way.
#pragma once

namespace Tern::Lerp {

class FloatLerpConvert {
public:
    float input_min = 0.0f;
    float input_max = 1.0f;
    float output_min = 0.0f;
    float output_max = 1.0f;

    FloatLerpConvert() = default;
    FloatLerpConvert(float _input_min, float _input_max, float _output_min, float _output_max)
        : input_min(_input_min)
        , input_max(_input_max)
        , output_min(_output_min)
        , output_max(_output_max)
    {
    }

    void SetInput(float _min, float _max)
    {
        input_min = _min;
        input_max = _max;
    }
    void SetOutput(float _min, float _max)
    {
        output_min = _min;
        output_max = _max;
    }

    [[nodiscard]] float Lerp(float _v) const;
};

} // namespace Tern::Lerp
