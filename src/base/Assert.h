#pragma once

namespace KE {
// Reports a failed assertion (its text, file and line) on stderr and in the log, then aborts.
[[noreturn]] void AssertFailed(const char* text, const char* file, int line);
// The log that assertion reports are copied to; set by the Core while it lives.
void SetAssertLog(void* stream);
}  // namespace KE

// Programming errors. The text is the condition with its message, e.g.
// KE_ASSERT(shader != NULL && "Core::ApplyScreenShader() Shader given is null").
// Stays active in release builds: a broken invariant must never run on silently.
#define KE_ASSERT(cond) ((cond) ? static_cast<void>(0) : ::KE::AssertFailed(#cond, __FILE__, __LINE__))
