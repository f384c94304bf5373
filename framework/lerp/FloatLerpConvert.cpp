// Stored range map; one formula shared with MathTools so the two never disagree.
#include "framework/lerp/FloatLerpConvert.h"

#include "framework/lerp/MathTools.h"

namespace Tern::Lerp {

float FloatLerpConvert::Lerp(float _v) const
{
    return MathTools::Lerp(input_min, input_max, output_min, output_max, _v);
}

} // namespace Tern::Lerp
