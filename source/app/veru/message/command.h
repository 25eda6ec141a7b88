#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/message/check.h"
#include "veru/message/command_update_target.h"
#include "veru/message/message.h"
#include "veru/message/text.h"


class channel;


namespace message
{


   // A command named by an atom; with the update query set it collects enable, check and text.
   class command :
      virtual public ::message::message,
      public ::user::check,
      public ::user::text
   {
   public:


      ::pointer < ::particle > m_pparticleHeld;
      ::atom m_atomCommand;
      ::atom m_atomExtra;
      // The element routing refuses a channel already in here.
      ::pointer_array < ::channel > m_channelaVisited;
      bool m_bEnabled = false;
      // Counts as an answer to an update query.
      bool m_bUpdateReported = false;
      ::pointer < ::user::command_update_target > m_ptarget;
      bool m_bEnableWasSet = false;
      bool m_bHasHandler = false;


      command(const ::atom & atomCommand, ::particle * pparticleSource);
      ~command() override;


      virtual void enable(bool bEnable, const ::action_context & actioncontext);
      virtual void set_check(bool bChecked, const ::action_context & actioncontext);
      bool set_text(const ::scoped_string & scopedstr, const ::action_context & actioncontext) override;


      // The command's own check and text are copied to a target that is an element.
      void on_check_change(::data::check_change & change) override;
      void on_text_change(::data::text_change & change) override;


      long long finalize() override;


      // The answer of an update query: an enable, a report or a check value.
      bool is_update_answered() const;


   };


} // namespace message
