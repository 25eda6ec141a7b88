#pragma once


#include "veru/operating_system/application.h"
#include "veru/operating_system/main_window.h"


struct HWND__;
struct _SHELLEXECUTEINFOW;


namespace veru_windows
{


   class application :
      virtual public ::operating_system::application
   {
   public:


      long long m_iWordA = 0;
      long long m_iWordB = 0;


      application();
      ~application() override;


      // The first running process whose module is the path; none: the id stays.
      void open_by_module_path(const ::scoped_string & scopedstrPath) override;


   };


   class main_window :
      virtual public ::operating_system::main_window
   {
   public:


      ::HWND__ * m_hwnd = nullptr;


      main_window();
      ~main_window() override;


      // The first visible top-level window of the process that has no owner.
      void * find_application_window(::operating_system::application * papplication) override;
      bool is_window() override;
      int post_close() override;
      int post_exit() override;
      int bring_to_front() override;
      // Each id a control of the window reached so far; an empty list: the window itself.
      ::string get_dialog_item_text(const ::int64_array & iaControl) override;
      // Each index n: the n-th child (from 0) of the window reached so far.
      ::string get_child_window_text(const ::int64_array & iaChild) override;


   };


   // What shell_execute_ex hands the shell: the file alone, no parameters, no working folder.
   void fill_shell_execute_info(::_SHELLEXECUTEINFOW & info, const wchar_t * pszVerb, const wchar_t * pszFile, bool bProcessHandle);

   // Starts the file through the shell with the verb (none: the default verb); the process
   // handle, when a place is given, is the caller's to close.
   bool shell_execute_ex(const ::scoped_string & scopedstrVerb, const ::scoped_string & scopedstrFile, void ** phProcess);


} // namespace veru_windows
