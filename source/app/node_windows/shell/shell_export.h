#pragma once


// Windows-only: the shell functions the executable exports (ordinals 1 to 4).
#include <windows.h>
#include <shtypes.h>


// The shell's item-id list of the path, or null when the shell cannot parse it; the caller
// frees it with CoTaskMemFree.
LPITEMIDLIST GetItemIdListFromPath(const wchar_t * pwszPath);

// Tells the shell that file associations changed.
void shell_notify_assoc_change();

// Tells the shell that the folder's contents changed; a path it cannot parse does nothing.
void shell_notify_folder_change(const wchar_t * pwszPath);
