#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"

#include <map>


namespace draw2d { class graphics; }


namespace user
{


   class interaction;
   class style;


   // Drawing objects a control keeps per style, renewed only when the style changed.
   class control_style :
      virtual public ::particle
   {
   public:


      // -1: never refreshed, so the first use refreshes.
      long long m_iStyleRevision = -1;


      control_style();
      ~control_style() override;


      void refresh_control_style(::draw2d::graphics * pgraphics, ::user::style * pstyle, ::user::interaction * pinteraction);
      virtual void on_update_control_style(::draw2d::graphics * pgraphics, ::user::style * pstyle, ::user::interaction * pinteraction);


   };


   // A style's control styles by the key their interactions supply.
   class control_style_map :
      virtual public ::particle
   {
   public:


      std::map < long long, ::pointer < ::user::control_style > > m_map;


   };


} // namespace user
