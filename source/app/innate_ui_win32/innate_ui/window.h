#pragma once


#include "veru/innate_ui/window.h"
#include "veru_windowing_win32/windowing/windows_window.h"


namespace innate_ui_win32
{


   class icon;


   // An innate window on Win32. Every operation is sent through the innate interface, so it runs
   // on the calling thread, and the native window belongs to that thread.
   class window :
      virtual public ::innate_ui::window,
      virtual public ::windows::window
   {
   public:


      // Kept while the native window shows it.
      ::pointer < ::innate_ui::icon > m_picon;


      window();
      ~window() override;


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

      // The close box destroys the whole innate window.
      bool window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam) override;
      // A child control's notification reaches the child.
      bool on_command(long long & lresult, unsigned int uId, long long lparam) override;


   protected:


      // The window class and styles of the native window.
      virtual const wchar_t * native_class();
      virtual unsigned int native_style(bool bChild);
      // Shows the icon's native icon; windows without a picture ignore it.
      virtual void _set_icon(::innate_ui_win32::icon * picon);
      // A child's notification from its control; only buttons answer one.
      virtual void on_control_notification();

      void send(const ::function < void() > & procedure);
      void _create(::HWND__ * hwndParent, unsigned int uStyle);
      void _create_child(::innate_ui_win32::window * pwindowParent, unsigned int uStyle);
      void _destroy_window();
      ::innate_ui_win32::window * child_by_id(long long iId);


   };


} // namespace innate_ui_win32
