#pragma once


#include "veru/user/shell/copydesk.h"
#include "windowing_win32/user/message_window.h"

#include <atomic>
#include <mutex>


namespace windowing_win32
{


   // The system clipboard. A hidden message window of its own listens for clipboard changes,
   // which clear the cached answers to "is there text, a file list, an image".
   class copydesk :
      public ::user::copydesk,
      public ::windowing_win32::message_window
   {
   public:


      // The names in the clipboard's file list; -1: to be asked.
      std::atomic < long long > m_iFileCount{ -1 };
      // The best text format present: -2 not asked, 0 an empty clipboard, -1 none of the three.
      std::atomic < int > m_iPriorityTextFormat{ -2 };
      // -1 to be asked, 0 no, 1 yes.
      std::atomic < int > m_iHasPlainText{ -1 };
      std::atomic < int > m_iHasImage{ -1 };
      // Every opening of the clipboard by this service.
      std::recursive_mutex m_mutexClipboard;
      // Change notices reach the service: its answers may be kept.
      bool m_bListening = false;
      // The plain message window that owns the clipboard's content when the framework's
      // window could not be made.
      void * m_hwndFallback = nullptr;


      copydesk();
      ~copydesk() override;


      // Makes the message window and registers it as a clipboard listener; throws when the
      // registration fails.
      void initialize(::particle * pparticleOwner) override;
      void install_message_routing(::channel * pchannel) override;
      long long finalize() override;

      virtual void on_message_clipboard_update(::message::message * pmessage);
      virtual long long get_file_count();
      virtual int get_priority_text_format();
      // Movable global blocks; null when the allocation failed.
      virtual void * create_hdrop_hglobal(const ::file::path_array & patha);
      virtual void * create_unicode_text_hglobal(const ::string & str);
      virtual void * create_text_hglobal(const ::string & str);
      virtual void * create_dib_hglobal(::image::image * pimage);

      bool _set_file_list(const ::file::path_array & patha) override;
      bool _get_file_list(::file::path_array & patha, int * piOperation) override;
      bool _has_file_list() override;
      bool _set_plain_text(const ::string & str) override;
      bool _get_plain_text(::string & str) override;
      bool _has_plain_text() override;
      bool _get_image(::image::image * pimage) override;
      bool _set_image(::image::image * pimage) override;
      bool _has_image() override;


   protected:


      void * clipboard_window();
      void forget_answers_unless_listening();


   };


} // namespace windowing_win32
