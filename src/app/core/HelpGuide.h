#pragma once

#include <app/core/ProgramSettings.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon::song
{
class FileAccess;
} // namespace quillon::song

namespace quillon::app
{

// Where the user guide (kHelpContentsPath) is looked for, first to last: beside the program
// (the build tree, or a program unpacked into one folder), in the data folder of an installed
// program (<prefix>/share/quillon beside <prefix>/bin), and in the current folder.
std::vector<std::string> HelpContentsCandidates(const SettingsFolders& folders);

// The first candidate that exists, or empty when there is none.
std::string FindHelpContents(const SettingsFolders& folders, const song::FileAccess& files);

// "&Contents" when the guide is nowhere: this, with the places looked in as its detail.
inline constexpr std::string_view kHelpNotFound = "The user guide could not be found.";

// The help window's caption for the application's title ("Quillon Guitar Help").
std::string HelpWindowCaption(std::string_view applicationTitle);

} // namespace quillon::app
