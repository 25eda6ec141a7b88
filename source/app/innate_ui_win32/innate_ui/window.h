#pragma once


#include "veru/innate_ui/window.h"
#include "veru_windowing_win32/windowing/windows_window.h"


struct tagWNDCLASSEXW;


namespace innate_ui_win32
{


   // An innate window on Win32. Its native work runs on the main thread, sent (the caller waits)
   // or posted; so every native window of the component belongs to that thread.
   class window :
      virtual public ::innate_ui::window,
      virtual public ::windows::window
   {
   public:


      // The identifier the last child got; the first child gets 1001.
      int m_iLastChildId = 1000;
      // The style a still is made with as a child.
      unsigned int m_uChildStyle = 0;


      window();
      ~window() override;


      // "class " and the implementation's qualified name: one window class per implementation.
      virtual ::string get_class_name();
      virtual ::wstring get_class_name_wide();
      // Registered once per process; 0 when it failed (the next create tries again).
      virtual unsigned short register_class();
      virtual void fill_window_class(::tagWNDCLASSEXW & wndclass);
      virtual void _create_window();
      // The native control under the parent; windows and dialogs make none.
      virtual void _create_child_window(::innate_ui_win32::window * pwindowParent);
      virtual ::pointer < ::innate_ui_win32::window > find_child_by_id(int iId);
      virtual long long on_window_message(unsigned int uMessage, unsigned long long wparam, long long lparam);
      // The answer to a WM_COMMAND the parent received for this child; only buttons answer.
      virtual bool on_command();
      virtual int get_control_id();

      void create() override;
      void create_child(::innate_ui::window * pwindowParent) override;
      void destroy_window() override;
      void center() override;
      void show() override;
      void show_front(::user::activation_token * pactivationtoken) override;
      void set_text(const ::string & str) override;
      void set_position(const ::point_i32 & point) override;
      void set_size(const ::size_i32 & size) override;
      void adjust_for_client_size(const ::size_i32 & size) override;
      void set_icon(::innate_ui::icon * picon) override;
      void popup_system_menu(::user::mouse * pmouse) override;

      // The base window's move mode and system menu first, then on_window_message.
      bool window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam) override;
      using ::windows::window::on_command;


   protected:


      // Call kinds 17 (the caller waits) and 18.
      void main_send(const ::function < void() > & procedure);
      void main_post(const ::function < void() > & procedure);
      // Every message the window leaves to the system goes through here.
      virtual long long default_window_procedure(unsigned int uMessage, unsigned long long wparam, long long lparam);
      // A negative coordinate counts from the parent's far edge to the window's own.
      ::point_i32 placement_position(const ::point_i32 & point);


   };


} // namespace innate_ui_win32
