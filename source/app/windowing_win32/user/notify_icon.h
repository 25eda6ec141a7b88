#pragma once


#include "veru/user/shell/notify_icon.h"


namespace windowing_win32
{


   // The icon in the taskbar's notification area: a message-only window of its own gets the
   // shell's callback message for the icon's mouse events.
   class notify_icon :
      virtual public ::user::notify_icon
   {
   public:


      // The shell's NOTIFYICONDATAW record, of the whole current size (976 bytes).
      alignas(8) unsigned char m_baNotifyIconData[976] = {};


      notify_icon();
      ~notify_icon() override;


      void modify_icon(::windowing::icon * picon) override;
      void create_notify_icon(const ::atom & atomId, ::user::interaction * pinteractionNotify, ::windowing::icon * picon) override;
      void destroy_window() override;
      void install_message_routing(::channel * pchannel) override;

      virtual void on_message_notify_icon(::message::message * pmessage);
      virtual void on_message_destroy(::message::message * pmessage);

      // Shell_NotifyIconW with the record; the answer is the shell's.
      virtual bool shell_notify_icon(unsigned int uMessage);
      // The text part of the atom hash of the id's text form; an empty text gives 0.
      static unsigned int icon_number_of(const ::atom & atomId);
      // The icon window's HWND; null before creation.
      virtual void * get_window_handle();

      long long finalize() override;


   protected:


      void create_icon_window(const ::atom & atomId, ::windowing::icon * picon);
      void remove_shell_icon();


   };


} // namespace windowing_win32
