#pragma once


#include "veru/channel/channel.h"
#include "veru/user/plain_edit/text_composition_client.h"

#include <mutex>


namespace windowing_win32
{


   // The input method's text for one element: composition and result strings through IMM32,
   // and typed characters, handled on the element's channel.
   class imm_client :
      virtual public ::user::text_composition_client,
      virtual public ::channel
   {
   public:


      bool m_bTextCompositionActive = false;
      ::pointer < ::user::interaction > m_puserinteraction;
      ::pointer < ::channel > m_pchannelElement;
      // The first half of a character beyond the basic plane, until its second half comes.
      unsigned short m_wchHighSurrogate = 0;
      // Set while the element is told to cancel: the element's own cancel comes back here.
      bool m_bCancelling = false;
      std::recursive_mutex m_mutexIme;


      imm_client();
      ~imm_client() override;


      virtual bool set_ime_windows_position(int iMode);

      void initialize_text_composition_client(::channel * pchannel, ::user::interaction * pinteraction) override;
      bool set_text_composition_active(bool bActive) override;

      void on_text_composition_done() override;
      void on_text_composition(const ::string & strText) override;
      void on_text_composition_notification() override;
      bool is_text_composition_active() override;
      void get_text_composition(::string & strComposition) override;
      void cancel_text_composition() override;

      virtual void on_message_kill_focus(::message::message * pmessage);
      virtual void on_message_ime(::message::message * pmessage);
      virtual void on_message_character(::message::message * pmessage);
      virtual void on_message_key_down(::message::message * pmessage);

      // The text a WM_CHAR unit completes: empty for a control or lone surrogate unit.
      virtual ::string take_character(unsigned int uUnit);
      // Ctrl or Alt alone make the character a shortcut; both (AltGr) or the right Alt type it.
      virtual bool is_shortcut_modifier_down();

      long long finalize() override;


   protected:


      void on_ime_composition(::message::message * pmessage);
      void on_ime_end_composition(::message::message * pmessage);
      void on_ime_notify(::message::message * pmessage);
      void trace_conversion_mode();
      // The string of the index, else of its reading index, traced under their names.
      ::string read_composition_string(int iIndex, const char * pszName, int iReadingIndex, const char * pszReadingName);
      void cancel_element_composition();
      void erase_element_handlers();


   };


} // namespace windowing_win32
