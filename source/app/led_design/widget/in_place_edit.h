#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace nanoui
{


   using point_f32 = ::point_type < float >;
   using rectangle_f32 = ::rectangle_type < float >;


   // Maps between an item's coordinates and the pixels of the widget that shows it.
   class in_place_edit_mapper
   {
   public:


      virtual ~in_place_edit_mapper() = default;


      // Both corners through map_to_widget.
      virtual rectangle_f32 map_rectangle_to_widget(const rectangle_f32 & rectangle);
      virtual point_f32 map_to_widget(const point_f32 & point) = 0;
      virtual point_f32 map_from_widget(const point_f32 & point) = 0;


   };


   // An item that the user can rename in place: its rectangle in item coordinates and
   // whether an editor is open over it.
   class in_place_edit :
      virtual public ::particle
   {
   public:


      rectangle_f32 m_rectangle;
      // Above 0 while the item is being edited.
      int m_iEditState = 0;


      // True when an edit was open.
      virtual bool end_edit();
      virtual void on_edited();
      virtual void set_text(const ::scoped_string & scopedstr);
      virtual ::string get_text();
      virtual rectangle_f32 get_edit_rectangle(in_place_edit_mapper * pmapper);


   };


   // Editable items in order; an entry may be empty.
   class in_place_edit_array :
      virtual public ::particle
   {
   public:


      ::pointer_array < in_place_edit > m_itema;


      // The first item whose rectangle holds the point mapped into item coordinates (edges included).
      ::pointer < in_place_edit > hit_test(const point_f32 & point, in_place_edit_mapper * pmapper);


   };


} // namespace nanoui
