// The toast template "FrameworkRes/Toast/Toast": a dark rounded pill with a white label,
// faded as a whole through its canvas group.
#pragma once

namespace Content {

void RegisterToastTemplate();

} // namespace Content
