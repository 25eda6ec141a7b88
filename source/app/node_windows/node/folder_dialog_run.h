#pragma once


namespace file { class folder_dialog; }
namespace veru_windows_common { class node; }


namespace node_windows
{


   // Shows the system's folder picker on this thread, from the request's folder when the
   // shell can parse it. A chosen folder is stored with its file-system path and the
   // callback gets the request; a cancel or any failure gives the callback null and leaves
   // the folder as it was.
   void run_folder_dialog(::veru_windows_common::node * pnode, ::file::folder_dialog * pdialog);


} // namespace node_windows
