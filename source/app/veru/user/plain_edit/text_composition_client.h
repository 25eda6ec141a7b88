#pragma once


#include "veru/object/object.h"
#include "veru/string/string.h"


class channel;


namespace user
{


   class interaction;


   // What a text control and its input-method client say to each other.
   class text_composition_client_base :
      virtual public ::particle
   {
   public:


      virtual void on_text_composition_done() = 0;
      virtual void on_text_composition(const ::string & strText) = 0;
      virtual void on_text_composition_notification() = 0;
      virtual bool is_text_composition_active() = 0;
      virtual void get_text_composition(::string & strComposition) = 0;
      virtual void cancel_text_composition() = 0;


   };


   // The platform's side of the input-method connection, made through the factory.
   class text_composition_client :
      virtual public ::object,
      virtual public ::user::text_composition_client_base
   {
   public:


      // The element's current composition text.
      ::string m_strTextComposition;


      // Remembers the interaction and adds its handlers to the channel.
      virtual void initialize_text_composition_client(::channel * pchannel, ::user::interaction * pinteraction) = 0;
      // The composing state an input connection sets; the previous value. A client that
      // keeps no state answers false.
      virtual bool set_text_composition_active(bool bActive) { (void) bActive; return false; }


   };


} // namespace user
