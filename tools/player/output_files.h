#pragma once
// The files a scenario writes: snapshots and saved form files. Every failure raises
// EScenarioError naming the path and the reason, so no write fails silently.

#include <string>

#include <vantrel/platform/win/types.h>

namespace vantrel::player {

// Raises the error of a write to Path that failed for Reason.
[[noreturn]] void CannotWrite(const std::string& Path, const std::string& Reason);
// Creates the folders above Path that are missing.
void CreateParentFolders(const std::string& Path);
// Writes Text to Path, replacing what was there.
void WriteTextFile(const std::string& Path, const std::string& Text);
// Writes the screen's pixels inside Area (screen coordinates) as a PNG file.
void WriteScreenPng(const std::string& Path, const win::TRect& Area);

}  // namespace vantrel::player
