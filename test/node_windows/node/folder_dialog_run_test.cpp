#include "node_windows/node/folder_dialog_run.h"
#include "node_windows/node/node.h"
#include "own_window.h"

#include "veru/file/path.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/function/callable_function.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>


namespace
{


   std::string folder_text(const ::string & str) { return str.c_str(); }


   // What the driving thread saw and did.
   struct picker_drive
   {

      std::atomic < bool > m_bFound{ false };
      std::atomic < bool > m_bReturned{ false };
      std::thread m_thread;


      // Types the name (none: cancels) and confirms, as the user would.
      picker_drive(const std::wstring & wstrName)
      {

         m_thread = std::thread([this, wstrName]()
         {

            auto hwnd = ::own_window::wait_until_shown(m_bReturned);

            if (!hwnd)
            {

               return;

            }

            m_bFound = true;

            // The picker fills its panes after it shows.
            ::Sleep(500);

            if (wstrName.empty())
            {

               ::PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);

               return;

            }

            ::SetDlgItemTextW(hwnd, edt1, wstrName.c_str());

            ::PostMessageW(hwnd, WM_COMMAND, IDOK, 0);

         });

      }


      // Once the picker's call has returned.
      void join() { m_bReturned = true; if (m_thread.joinable()) m_thread.join(); }


      ~picker_drive() { join(); }


   };


   // Counts the callback's calls and keeps what it was given.
   struct picker_answer
   {

      int m_iCalls = 0;
      ::file::folder_dialog * m_pdialogGiven = (::file::folder_dialog *) 1;
      DWORD m_dwThread = 0;

   };


   ::pointer < ::file::folder_dialog > folder_request(const ::file::path & pathFolder, picker_answer & answer)
   {

      auto pdialog = ::pointer < ::file::folder_dialog >::adopt(new ::file::folder_dialog());

      pdialog->m_pathFolder = pathFolder;

      pdialog->m_functionCallback = ::function_of < void(::file::folder_dialog *) >([&answer](::file::folder_dialog * p)
      {

         answer.m_iCalls++;

         answer.m_pdialogGiven = p;

         answer.m_dwThread = ::GetCurrentThreadId();

      });

      return pdialog;

   }


   // A scratch folder with one folder inside, in the system's form.
   class picker_folders
   {
   public:


      std::filesystem::path m_path;


      picker_folders()
      {

         wchar_t wsz[MAX_PATH] = {};

         ::GetTempPathW(MAX_PATH, wsz);

         m_path = std::filesystem::path(wsz) / ("vestrel_picker_" + std::to_string(::GetCurrentProcessId()));

         std::filesystem::create_directories(m_path / "inner");

      }


      ~picker_folders() { std::error_code error; std::filesystem::remove_all(m_path, error); }


      std::string text(const char * pszChild = nullptr) const
      {

         auto path = pszChild ? m_path / pszChild : m_path;

         return path.make_preferred().string();

      }


   };


} // namespace


TEST(FolderDialogRun, ACancelAnswersOnceWithNullAndKeepsTheFolder)
{

   picker_folders folders;

   picker_answer answer;

   auto pdialog = folder_request(::file::path(folders.text().c_str()), answer);

   auto strBefore = folder_text(pdialog->m_pathFolder);

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   {

      picker_drive drive(L"");

      pnode->show_folder_dialog(pdialog);

      drive.join();

      ASSERT_TRUE(drive.m_bFound);

   }

   EXPECT_EQ(answer.m_iCalls, 1);

   EXPECT_EQ(answer.m_pdialogGiven, nullptr);

   EXPECT_EQ(answer.m_dwThread, ::GetCurrentThreadId()) << "the picker runs and answers on the caller's thread";

   EXPECT_EQ(folder_text(pdialog->m_pathFolder), strBefore);

}


// A name typed without a folder is taken in the folder the picker was shown in; the answer is
// the system's path, drive letter and backslashes.
TEST(FolderDialogRun, AChosenFolderIsStoredInTheSystemsFormAndAnsweredWithTheRequest)
{

   picker_folders folders;

   picker_answer answer;

   auto pdialog = folder_request(::file::path(folders.text().c_str()), answer);

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   {

      picker_drive drive(L"inner");

      pnode->show_folder_dialog(pdialog);

      drive.join();

      ASSERT_TRUE(drive.m_bFound);

   }

   EXPECT_EQ(answer.m_iCalls, 1);

   EXPECT_EQ(answer.m_pdialogGiven, pdialog.m_p);

   auto strChosen = folder_text(pdialog->m_pathFolder);

   EXPECT_TRUE(_stricmp(strChosen.c_str(), folders.text("inner").c_str()) == 0) << strChosen << " " << folders.text("inner");

   EXPECT_EQ(strChosen.substr(1, 2), ":\\");

   EXPECT_EQ(pdialog->m_pathFolder.m_etype, (int) ::file::e_path_file) << "a file-system path, not an address";

}


// No start folder, or one the shell cannot parse: the picker opens in its default place and
// still answers.
TEST(FolderDialogRun, AnEmptyOrMissingStartFolderStillOpensThePicker)
{

   picker_folders folders;

   for (auto strStart : { std::string(), folders.text("not_there") })
   {

      picker_answer answer;

      auto pdialog = folder_request(::file::path(strStart.c_str()), answer);

      auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

      {

         picker_drive drive(std::filesystem::path(folders.text("inner")).wstring());

         pnode->show_folder_dialog(pdialog);

         drive.join();

         ASSERT_TRUE(drive.m_bFound) << strStart;

      }

      EXPECT_EQ(answer.m_iCalls, 1) << strStart;

      EXPECT_EQ(answer.m_pdialogGiven, pdialog.m_p) << strStart;

      EXPECT_TRUE(_stricmp(folder_text(pdialog->m_pathFolder).c_str(), folders.text("inner").c_str()) == 0) << strStart;

   }

}
