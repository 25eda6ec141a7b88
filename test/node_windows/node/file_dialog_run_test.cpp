#include "node_windows/node/file_dialog_run.h"
#include "own_window.h"
#include "node_windows/node/node.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/function/callable_function.h"
#include "veru/object/quantum.h"
#include "veru/string_array/path_array.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>
#include <psapi.h>

#include <atomic>
#include <string>
#include <thread>


namespace
{


   ::file::file_dialog_filter project_and_presets()
   {

      ::file::file_dialog_filter filter;

      filter.add({ "Project", "*.hvnx" });

      filter.add({ "Presets", "*.hvnx_presets" });

      return filter;

   }


   std::string dialog_text(const ::string & str) { return str.c_str(); }


   std::wstring name_box_text(HWND hwndDialog)
   {

      wchar_t wsz[1040] = {};

      ::GetDlgItemTextW(hwndDialog, cmb13, wsz, 1040);

      return wsz;

   }


   // Picks the type by its position as the user does: the selection and its notifications.
   void choose_type(HWND hwndDialog, int iType)
   {

      auto hwndCombo = ::GetDlgItem(hwndDialog, cmb1);

      ::SendMessageW(hwndCombo, CB_SETCURSEL, iType, 0);

      ::SendMessageW(hwndDialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE), (LPARAM) hwndCombo);

      ::SendMessageW(hwndDialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK), (LPARAM) hwndCombo);

   }


} // namespace


TEST(FileDialogRun, TheFilterTextOffersTheCombinedTypeOnlyToAnOpenDialogOfTwoItemsOrMore)
{

   auto filter = project_and_presets();

   const wchar_t wszOpen[] = L"Supported file types (*.hvnx;*.hvnx_presets)\0*.hvnx;*.hvnx_presets\0Project (*.hvnx)\0*.hvnx\0Presets (*.hvnx_presets)\0*.hvnx_presets\0\0";

   EXPECT_TRUE(::node_windows::file_dialog_filter_text(filter, false) == std::wstring(wszOpen, sizeof(wszOpen) / sizeof(wchar_t) - 1));

   const wchar_t wszSave[] = L"Project (*.hvnx)\0*.hvnx\0Presets (*.hvnx_presets)\0*.hvnx_presets\0\0";

   EXPECT_TRUE(::node_windows::file_dialog_filter_text(filter, true) == std::wstring(wszSave, sizeof(wszSave) / sizeof(wchar_t) - 1));

   EXPECT_EQ(dialog_text(::node_windows::file_dialog_default_extension(filter)), "hvnx");

   filter.add({ "All Files", "*.*" });

   EXPECT_EQ(dialog_text(::node_windows::file_dialog_default_extension(filter)), "");

   EXPECT_EQ(sizeof(OPENFILENAMEW), 152u);

   EXPECT_EQ(::node_windows::file_dialog_flags(true, false), 0x02080122u);

   EXPECT_EQ(::node_windows::file_dialog_flags(false, false), 0x02081800u);

   EXPECT_EQ(::node_windows::file_dialog_flags(false, true), 0x02081A00u);

}


TEST(FileDialogRun, AMultipleAnswerIsAFolderAndItsNamesAndASingleTextIsOnePath)
{

   ::file::path_array patha;

   ::node_windows::read_chosen_paths(patha, L"C:\\d\0a.hvnx\0b.hvnx\0c.hvnx\0\0", true);

   ASSERT_EQ(patha.get_count(), 3);

   EXPECT_EQ(dialog_text(patha[0]), "C:/d/a.hvnx");

   EXPECT_EQ(dialog_text(patha[2]), "C:/d/c.hvnx");

   ::file::path_array pathaOne;

   ::node_windows::read_chosen_paths(pathaOne, L"C:\\d\\a.hvnx\0\0", true);

   ASSERT_EQ(pathaOne.get_count(), 1);

   EXPECT_EQ(dialog_text(pathaOne[0]), "C:/d/a.hvnx");

}


TEST(FileDialogRun, SaveAndMultipleTogetherThrowAndShowNothing)
{

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   pdialog->m_bSave = true;

   pdialog->m_bMultiple = true;

   int iCalls = 0;

   pdialog->m_functionCallback = ::function_of < void(::file::file_dialog &) >([&iCalls](::file::file_dialog &) { iCalls++; });

   try
   {

      pnode->show_file_dialog(pdialog);

      FAIL() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(dialog_text(exception.m_strMessage), "save and multiple must not both be true.");

   }

   EXPECT_EQ(iCalls, 0);

   EXPECT_FALSE(::own_window::shown());

}


// A second thread finds the dialog, types a name, switches the type back and forth, then to
// one that takes every file, and cancels; the request keeps no path and no success and hears its callback once.
TEST(FileDialogRun, ASavedNameFollowsTheChosenTypeAndACancelAnswersOnce)
{

   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   pdialog->m_bSave = true;

   pdialog->m_filter = project_and_presets();

   pdialog->m_filter.add({ "All Files", "*.*" });

   int iCalls = 0;

   pdialog->m_functionCallback = ::function_of < void(::file::file_dialog &) >([&iCalls](::file::file_dialog &) { iCalls++; });

   std::wstring wstrPresets;

   std::wstring wstrBack;

   std::wstring wstrAll;

   std::atomic < bool > bFound{ false };

   std::atomic < bool > bReturned{ false };

   std::thread thread([&]()
   {

      auto hwnd = ::own_window::wait_until_shown(bReturned);

      if (!hwnd)
      {

         return;

      }

      bFound = true;

      // The dialog fills its controls after it shows.
      ::Sleep(500);

      // The explorer-style dialog's name box is the combo box cmb13.
      ::SendMessageW(hwnd, CDM_SETCONTROLTEXT, cmb13, (LPARAM) L"plan.hvnx");

      choose_type(hwnd, 1);

      wstrPresets = name_box_text(hwnd);

      choose_type(hwnd, 0);

      wstrBack = name_box_text(hwnd);

      // A type without an extension fails inside the hook, which leaves the name alone.
      choose_type(hwnd, 2);

      wstrAll = name_box_text(hwnd);

      ::PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);

   });

   // Through the node, which lets a save dialog of one name pass its check.
   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   EXPECT_NO_THROW(pnode->show_file_dialog(pdialog));

   bReturned = true;

   thread.join();

   ASSERT_TRUE(bFound);

   EXPECT_TRUE(wstrPresets == L"plan.hvnx_presets");

   EXPECT_TRUE(wstrBack == L"plan.hvnx");

   EXPECT_TRUE(wstrAll == L"plan.hvnx");

   EXPECT_EQ(iCalls, 1);

   EXPECT_TRUE(pdialog->m_pathaChosen.is_empty());

   EXPECT_FALSE(pdialog->has_flag(::e_flag_success));

   EXPECT_EQ(pdialog->m_iChosenFilter, 0);

}


// A second thread types a name, picks the second type and confirms: the request holds the
// one path, the type left selected and its success, and hears its callback once.
TEST(FileDialogRun, AConfirmedSaveAnswersItsPathTheChosenTypeAndSuccess)
{

   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   pdialog->m_bSave = true;

   pdialog->m_filter = project_and_presets();

   int iCalls = 0;

   pdialog->m_functionCallback = ::function_of < void(::file::file_dialog &) >([&iCalls](::file::file_dialog &) { iCalls++; });

   std::atomic < bool > bReturned{ false };

   std::thread thread([&]()
   {

      if (auto hwnd = ::own_window::wait_until_shown(bReturned))
      {

         // The dialog fills its controls after it shows.
         ::Sleep(500);

         ::SendMessageW(hwnd, CDM_SETCONTROLTEXT, cmb13, (LPARAM) L"plan.hvnx");

         choose_type(hwnd, 1);

         ::PostMessageW(hwnd, WM_COMMAND, IDOK, 0);

      }

   });

   ::node_windows::run_file_dialog(pdialog);

   bReturned = true;

   thread.join();

   EXPECT_EQ(iCalls, 1);

   EXPECT_TRUE(pdialog->has_flag(::e_flag_success));

   EXPECT_EQ(pdialog->m_iChosenFilter, 1) << "the second type, counted from 0";

   ASSERT_EQ(pdialog->m_pathaChosen.get_count(), 1);

   EXPECT_TRUE(dialog_text(pdialog->m_pathaChosen[0]).ends_with("plan.hvnx_presets")) << dialog_text(pdialog->m_pathaChosen[0]);

}


namespace
{


   SIZE_T working_set_bytes()
   {

      PROCESS_MEMORY_COUNTERS counters{};

      counters.cb = sizeof(counters);

      return ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters)) ? counters.WorkingSetSize : 0;

   }


} // namespace


// The name buffer has room for 134217728 characters; only what the dialog writes there is
// touched, so its 256 MiB are neither filled before the dialog shows nor given back after
// the answer. The callback runs while the buffer is still held.
TEST(FileDialogRun, TheLargeNameBufferIsNotFilledForTheDialog)
{

   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   pdialog->m_bSave = true;

   pdialog->m_filter = project_and_presets();

   SIZE_T sizeInCallback = 0;

   pdialog->m_functionCallback = ::function_of < void(::file::file_dialog &) >([&sizeInCallback](::file::file_dialog &) { sizeInCallback = working_set_bytes(); });

   std::atomic < bool > bReturned{ false };

   std::thread thread([&]()
   {

      if (auto hwnd = ::own_window::wait_until_shown(bReturned))
      {

         ::PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);

      }

   });

   const auto sizeBefore = working_set_bytes();

   ::node_windows::run_file_dialog(pdialog);

   bReturned = true;

   thread.join();

   ASSERT_GT(sizeBefore, 0u);

   ASSERT_GT(sizeInCallback, 0u);

   constexpr SIZE_T BUFFER_BYTES = (SIZE_T) 134217728 * sizeof(wchar_t);

   EXPECT_LT(sizeInCallback, sizeBefore + BUFFER_BYTES / 4) << "working set before the dialog " << sizeBefore << ", in its callback " << sizeInCallback;

}
