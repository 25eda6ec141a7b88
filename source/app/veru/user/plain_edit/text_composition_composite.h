#pragma once


#include "veru/user/plain_edit/text_composition_client.h"

#include <mutex>


namespace user
{


   // A text control's side of the input-method connection: every operation goes to the
   // platform client made when the control takes the focus.
   class text_composition_composite :
      virtual public ::user::text_composition_client_base
   {
   public:


      ::pointer < ::user::text_composition_client > m_ptextcompositionclient;
      // The drawing thread asks for the client while the control's own thread replaces it.
      std::mutex m_mutexTextCompositionClient;


      text_composition_composite();
      ~text_composition_composite() override;


      virtual void initialize_text_composition_client(::channel * pchannel, ::user::interaction * pinteraction);

      void on_text_composition_done() override;
      void on_text_composition(const ::string & strText) override;
      void on_text_composition_notification() override;
      bool is_text_composition_active() override;
      void get_text_composition(::string & strComposition) override;
      void cancel_text_composition() override;
      // Nothing without a client.
      virtual void set_text_composition_active(bool bActive);

      long long finalize() override;


   protected:


      void finalize_text_composition_client();
      // A counted copy of the client, taken under its lock; null when there is none.
      ::pointer < ::user::text_composition_client > get_text_composition_client();


   };


} // namespace user
