// "PainterSandbox": a stretch of track over water with the scenery built by painters,
// its 10,000 sparkles in one instanced draw.
#pragma once

namespace Content {

inline constexpr int PainterSandboxSparkles = 10000;

void RegisterPainterSandboxScene();

} // namespace Content
