#pragma once


#include "veru/string/string.h"

#include <string>


namespace file { class file_dialog; class file_dialog_filter; class path_array; }


namespace node_windows
{


   // The file-type list of the system dialog: NUL-ended name and pattern pairs and one more
   // NUL; an open dialog with two items or more first offers all of them together.
   std::wstring file_dialog_filter_text(const ::file::file_dialog_filter & filter, bool bSave);
   // The first item's extension; none at all when any item takes every file.
   ::string file_dialog_default_extension(const ::file::file_dialog_filter & filter);
   unsigned int file_dialog_flags(bool bSave, bool bMultiple);
   // The dialog's NUL-separated answer: with several files a folder and then its names.
   void read_chosen_paths(::file::path_array & patha, const wchar_t * pwszBuffer, bool bMultiple);
   // Shows the dialog on this thread and answers the request; its callback is always called.
   void run_file_dialog(::file::file_dialog * pdialog);


} // namespace node_windows
