#include "node_windows/node/file_dialog_run.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/object/quantum.h"
#include "veru/string_array/path_array.h"
#include "veru/string_array/string_array.h"

#include <windows.h>
#include <commdlg.h>

#include <memory>
#include <vector>


namespace
{


   constexpr DWORD FILE_NAME_CHARACTERS = 134217728;
   constexpr DWORD SAVE_FLAGS = OFN_EXPLORER | OFN_NOVALIDATE | OFN_ENABLEHOOK | OFN_OVERWRITEPROMPT | OFN_DONTADDTORECENT;
   constexpr DWORD OPEN_FLAGS = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_DONTADDTORECENT;
   constexpr int FILE_PATH_CHARACTERS = 1040;


   // The record of the hooked dialog open on this thread.
   thread_local OPENFILENAMEW * t_popenfilename = nullptr;


   std::wstring dialog_wide_of(const ::string & str)
   {

      ::wstring wstr(str.c_str(), str.length());

      return std::wstring(wstr.c_str());

   }


   ::string dialog_utf8_of(const wchar_t * pwsz, long long iCount)
   {

      ::string str;

      str.assign_from_wide(pwsz, iCount);

      return str;

   }


   void append_pair(std::wstring & wstr, const ::string & strName, const ::string & strPattern)
   {

      wstr += dialog_wide_of(strName);

      wstr += L'\0';

      wstr += dialog_wide_of(strPattern);

      wstr += L'\0';

   }


   // The name box follows the type the user picks: the known extension is replaced by the
   // chosen type's first one.
   void follow_type_change(HWND hwndDialog)
   {

      auto popenfilename = t_popenfilename;

      if (!popenfilename)
      {

         return;

      }

      auto pdialog = (::file::file_dialog *) popenfilename->lCustData;

      const auto iItem = (long long) popenfilename->nFilterIndex - 1;

      if (!pdialog || iItem < 0 || iItem >= pdialog->m_filter.get_count())
      {

         return;

      }

      wchar_t wsz[FILE_PATH_CHARACTERS] = {};

      ::SendMessageW(hwndDialog, CDM_GETFILEPATH, FILE_PATH_CHARACTERS, (LPARAM) wsz);

      auto path = ::file::path(dialog_utf8_of(wsz, (long long) wcslen(wsz)));

      // The system dialog calls the hook: nothing may leave it, and a type without an
      // extension leaves the name as it is.
      ::string_array straAllowed;

      for (auto & strExtension : pdialog->m_filter[iItem].extensions())
      {

         if (strExtension != "*")
         {

            straAllowed.add(strExtension);

         }

      }

      try
      {

         ::file::path::ensure_extension(path, straAllowed, pdialog->m_filter.all_extensions());

      }
      catch (...)
      {

         return;

      }

      ::string str(path);

      auto pszName = str.c_str();

      for (auto psz = str.c_str(); *psz; psz++)
      {

         if (*psz == '\\' || *psz == '/')
         {

            pszName = psz + 1;

         }

      }

      auto wstrName = dialog_wide_of(pszName);

      // Explorer-style dialogs that have no edit box edt1 keep the name in the combo box cmb13.
      const int iNameControl = ::GetDlgItem(hwndDialog, edt1) ? edt1 : cmb13;

      ::SendMessageW(hwndDialog, CDM_SETCONTROLTEXT, iNameControl, (LPARAM) wstrName.c_str());

   }


   UINT_PTR CALLBACK open_file_name_hook(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {

      if (uMessage == WM_INITDIALOG)
      {

         t_popenfilename = (OPENFILENAMEW *) lparam;

         return 0;

      }

      if (uMessage == WM_NOTIFY && ((NMHDR *) lparam)->code == CDN_TYPECHANGE)
      {

         follow_type_change(::GetParent(hwnd));

      }

      return 0;

   }


} // namespace


namespace node_windows
{


   std::wstring file_dialog_filter_text(const ::file::file_dialog_filter & filter, bool bSave)
   {

      std::wstring wstr;

      if (!bSave && filter.get_count() >= 2)
      {

         ::string strPatterns;

         for (auto & item : filter)
         {

            if (!strPatterns.is_empty())
            {

               strPatterns += ";";

            }

            strPatterns += item.m_strPattern;

         }

         append_pair(wstr, "Supported file types (" + strPatterns + ")", strPatterns);

      }

      for (auto & item : filter)
      {

         append_pair(wstr, item.m_strName + " (" + item.m_strPattern + ")", item.m_strPattern);

      }

      wstr += L'\0';

      return wstr;

   }


   ::string file_dialog_default_extension(const ::file::file_dialog_filter & filter)
   {

      ::string strExtension;

      for (auto & item : filter)
      {

         ::string str = item.m_strPattern;

         if (str.length() >= 2 && str.c_str()[0] == '*' && str.c_str()[1] == '.')
         {

            str = ::string(str.c_str() + 2);

         }

         if (str == "*")
         {

            return {};

         }

         if (strExtension.is_empty())
         {

            strExtension = str;

         }

      }

      return strExtension;

   }


   unsigned int file_dialog_flags(bool bSave, bool bMultiple)
   {

      if (bSave)
      {

         return SAVE_FLAGS;

      }

      return bMultiple ? OPEN_FLAGS | OFN_ALLOWMULTISELECT : OPEN_FLAGS;

   }


   void read_chosen_paths(::file::path_array & patha, const wchar_t * pwszBuffer, bool bMultiple)
   {

      std::vector < ::string > stra;

      for (auto pwsz = pwszBuffer; *pwsz; pwsz += wcslen(pwsz) + 1)
      {

         stra.push_back(dialog_utf8_of(pwsz, (long long) wcslen(pwsz)));

      }

      if (!bMultiple || stra.size() <= 1)
      {

         for (auto & str : stra)
         {

            patha.add(::file::path(str));

         }

         return;

      }

      ::file::path pathFolder(stra[0]);

      for (size_t i = 1; i < stra.size(); i++)
      {

         patha.add(pathFolder / stra[i]);

      }

   }


   void run_file_dialog(::file::file_dialog * pdialog)
   {

      ::pointer < ::file::file_dialog > pdialogHeld(pdialog);

      if (pdialog->m_bSave)
      {

         pdialog->m_iChosenFilter = pdialog->m_filter.is_empty() ? -1 : 0;

      }

      auto wstrFilter = file_dialog_filter_text(pdialog->m_filter, pdialog->m_bSave);

      auto wstrExtension = dialog_wide_of(file_dialog_default_extension(pdialog->m_filter));

      // Only the first character is set: the rest of the large buffer is never touched unless
      // the dialog writes there, so its pages are neither filled before the dialog nor released after it.
      std::unique_ptr < wchar_t[] > pwszFileNameBuffer(new wchar_t[FILE_NAME_CHARACTERS]);

      auto pwszFileName = pwszFileNameBuffer.get();

      pwszFileName[0] = 0;

      OPENFILENAMEW openfilename{};

      openfilename.lStructSize = sizeof(OPENFILENAMEW);

      openfilename.lpstrFilter = wstrFilter.c_str();

      openfilename.nFilterIndex = 1;

      openfilename.lpstrFile = pwszFileName;

      openfilename.nMaxFile = FILE_NAME_CHARACTERS;

      openfilename.lpstrDefExt = wstrExtension.empty() ? nullptr : wstrExtension.c_str();

      openfilename.lCustData = (LPARAM) pdialog;

      openfilename.lpfnHook = &open_file_name_hook;

      openfilename.Flags = file_dialog_flags(pdialog->m_bSave, pdialog->m_bMultiple);

      const BOOL bOk = pdialog->m_bSave ? ::GetSaveFileNameW(&openfilename) : ::GetOpenFileNameW(&openfilename);

      t_popenfilename = nullptr;

      if (bOk)
      {

         if (openfilename.nFilterIndex >= 1)
         {

            pdialog->m_iChosenFilter = (long long) openfilename.nFilterIndex - 1;

         }

         pdialog->clear_flag(::e_flag_timed_out | ::e_flag_failure);

         pdialog->set_flag(::e_flag_success);

         read_chosen_paths(pdialog->m_pathaChosen, pwszFileName, (openfilename.Flags & OFN_ALLOWMULTISELECT) != 0);

      }

      pdialog->send_result();

   }


} // namespace node_windows
