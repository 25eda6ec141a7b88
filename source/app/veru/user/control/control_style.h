#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"

#include <map>


namespace draw2d { class graphics; }


namespace user
{


   class interaction;
   class style_base;


   // Drawing objects a control keeps per style, renewed only when the style changed.
   class control_style :
      virtual public ::particle
   {
   public:


      // The style's revision at the last rebuild; -1: never built, so the first use builds.
      long long m_iStyleRevision = -1;


      control_style();
      ~control_style() override;


      // Takes the style's revision, then rebuilds.
      virtual void update(::user::style_base * pstyle, ::user::interaction * pinteraction);
      // Remakes the record's drawing objects from the colours the interaction answers.
      virtual void rebuild(::user::style_base * pstyle, ::user::interaction * pinteraction);


   };


   // A style's control styles by the key their interactions supply.
   class control_style_map :
      virtual public ::particle
   {
   public:


      std::map < long long, ::pointer < ::user::control_style > > m_map;


   };


} // namespace user
