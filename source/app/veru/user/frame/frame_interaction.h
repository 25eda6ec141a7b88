#pragma once


#include "veru/user/frame/enum_frame.h"
#include "veru/user/interaction/veru_interaction.h"


namespace veru
{


   namespace user
   {


      // The interaction of a framed top-level window: the window commands it offers, whether
      // it stays on top, and the system menu built from them.
      class frame_interaction :
         virtual public ::veru::user::interaction
      {
      public:


         unsigned long long m_uFrameFlags = 0;


         frame_interaction();
         ~frame_interaction() override;


         bool has_frame_flag(::enum_frame eframe) const { return (m_uFrameFlags & eframe) != 0; }

         ::pointer < ::operating_system::a_system_menu > create_system_menu(bool bAskWindow) override;


      };


   } // namespace user


} // namespace veru
