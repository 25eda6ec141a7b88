#pragma once


#include "veru/geometry/ellipse_type.h"
#include "veru/geometry/polygon_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"


template < typename TYPE > class pointer_array;


namespace draw2d
{


   enum enum_clip_item : int
   {
      e_clip_item_none = 0,
      e_clip_item_rectangle = 1,
      e_clip_item_ellipse = 2,
      e_clip_item_polygon = 3,
   };


   // One shape of a clip list.
   class clip_item :
      virtual public ::particle
   {
   public:


      virtual ::draw2d::enum_clip_item clip_item_kind() const { return e_clip_item_none; }


   };


   template < typename SHAPE, ::draw2d::enum_clip_item t_eclipitem >
   class clip_item_base :
      public ::draw2d::clip_item
   {
   public:


      SHAPE m_shape;


      clip_item_base() = default;
      explicit clip_item_base(const SHAPE & shape) : m_shape(shape) {}


      ::draw2d::enum_clip_item clip_item_kind() const override { return t_eclipitem; }


   };


   using clip_rectangle = ::draw2d::clip_item_base < ::rectangle_type < int >, e_clip_item_rectangle >;
   using clip_ellipse = ::draw2d::clip_item_base < ::ellipse_type < double >, e_clip_item_ellipse >;
   using clip_polygon = ::draw2d::clip_item_base < ::polygon_type < double >, e_clip_item_polygon >;


   // Clips to the union of its items.
   using clip_group = ::pointer_array < ::draw2d::clip_item >;


} // namespace draw2d
