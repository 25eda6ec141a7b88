#include "veru/write_text/font_list_data.h"

#include "veru/collection/pointer_array.h"


namespace write_text
{


   font_list_data::font_list_data() = default;


   font_list_data::~font_list_data() = default;


   ::collection::count font_list_data::entry_count()
   {

      return get_item_count();

   }


   ::item * font_list_data::entry(::collection::index i)
   {

      if (i < 0 || i >= entry_count())
      {

         return nullptr;

      }

      return item_array()[i].get();

   }


   bool font_list_data::has_state_size(::collection::index iBox)
   {

      return iBox >= 0 && iBox < m_iaStateSize.get_count();

   }


   int font_list_data::state_size(::collection::index iBox)
   {

      return has_state_size(iBox) ? m_iaStateSize[iBox] : 0;

   }


   void font_list_data::erase_entry(::collection::index i)
   {

      item_array().erase_at(i);

   }


   void font_list_data::insert_empty_entry(::collection::index i)
   {

      item_array().insert_at(i, nullptr);

   }


   void font_list_data::extend_entries(::collection::count c)
   {

      auto & itema = item_array();

      if (itema.get_count() < c)
      {

         itema.set_size(c);

      }

   }


} // namespace write_text
