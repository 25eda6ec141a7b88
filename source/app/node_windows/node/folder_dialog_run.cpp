#include "node_windows/node/folder_dialog_run.h"

#include "veru/file/path.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/node/node.h"

#include <windows.h>
#include <shobjidl.h>


namespace
{


   // Releases the COM object it holds when the run ends, however it ends.
   template < typename INTERFACE >
   class com_held
   {
   public:


      INTERFACE * m_p = nullptr;


      com_held() = default;
      com_held(const com_held &) = delete;
      com_held & operator = (const com_held &) = delete;
      ~com_held() { if (m_p) m_p->Release(); }


      void ** out() { return (void **) &m_p; }


   };


   void start_in_folder(IFileOpenDialog * pfiledialog, const ::file::path & pathFolder)
   {

      if (pathFolder.is_empty())
      {

         return;

      }

      auto wstrFolder = ::wide_path::from_utf8_normalized(pathFolder.c_str());

      com_held < IShellItem > item;

      // A folder the shell cannot parse leaves the picker in its default place.
      if (FAILED(::SHCreateItemFromParsingName(wstrFolder.c_str(), nullptr, IID_IShellItem, item.out())))
      {

         return;

      }

      pfiledialog->SetFolder(item.m_p);

   }


   bool chosen_folder(IFileOpenDialog * pfiledialog, ::string & strFolder)
   {

      com_held < IShellItem > item;

      if (FAILED(pfiledialog->GetResult(&item.m_p)) || !item.m_p)
      {

         return false;

      }

      wchar_t * pwszPath = nullptr;

      if (FAILED(item.m_p->GetDisplayName(SIGDN_FILESYSPATH, &pwszPath)) || !pwszPath)
      {

         return false;

      }

      strFolder.assign_from_wide(pwszPath, (long long) wcslen(pwszPath));

      ::CoTaskMemFree(pwszPath);

      return true;

   }


   bool pick_folder(::file::folder_dialog * pdialog)
   {

      com_held < IFileOpenDialog > filedialog;

      if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_ALL, IID_IFileOpenDialog, filedialog.out())))
      {

         return false;

      }

      start_in_folder(filedialog.m_p, pdialog->m_pathFolder);

      // Folders only: the dialog's own default options are replaced, not added to.
      filedialog.m_p->SetOptions(FOS_PICKFOLDERS);

      if (FAILED(filedialog.m_p->Show(nullptr)))
      {

         return false;

      }

      ::string strFolder;

      if (!chosen_folder(filedialog.m_p, strFolder))
      {

         return false;

      }

      // The system's own form is kept: drive letter and backslashes.
      pdialog->m_pathFolder = ::file::path(::scoped_string(strFolder), ::file::e_path_file, 0, false, -1);

      return true;

   }


} // namespace


namespace node_windows
{


   void run_folder_dialog(::veru_windows_common::node * pnode, ::file::folder_dialog * pdialog)
   {

      ::pointer < ::file::folder_dialog > pdialogHeld(pdialog);

      pnode->defer_co_initialize_ex(false, false);

      const bool bChosen = pick_folder(pdialog);

      if (!pdialog->m_functionCallback.is_set())
      {

         return;

      }

      pdialog->m_functionCallback(bChosen ? pdialog : nullptr);

   }


} // namespace node_windows
