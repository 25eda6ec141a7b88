#pragma once


#include "veru/function/function.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"


class channel;
namespace user { class interaction; }


namespace menu
{


   class menu;


   // A request to show a popup menu: handed to the popup-menu service of its context.
   class track_popup :
      virtual public ::particle
   {
   public:


      ::pointer < ::menu::menu > m_pmenu;
      ::pointer < ::user::interaction > m_pinteractionOwner;
      ::pointer < ::channel > m_pchannelNotify;
      // Four times 0x80000000: no placement rectangle.
      ::rectangle_i32 m_rectangle;
      ::point_i32 m_point;
      int m_iFlags;
      // Working members of the popup-menu service.
      ::pointer < ::particle > m_pparticleTracking;
      ::pointer < ::particle > m_pparticleTrackingState;
      ::function < void() > m_functionOnFinished;


      track_popup(::menu::menu * pmenu, ::user::interaction * pinteractionOwner, ::channel * pchannelNotify, const ::point_i32 & point, const ::rectangle_i32 & rectangle, int iFlags);
      ~track_popup() override;


      virtual bool track(const ::function < void() > & functionOnFinished);


   };


} // namespace menu
