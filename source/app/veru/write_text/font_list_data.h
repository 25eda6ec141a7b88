#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/user/interaction/item_container.h"

#include <atomic>


namespace write_text
{


   // The measured entries of a font list, one per enumerated family, in enumeration order.
   class font_list_data :
      virtual public ::item_container
   {
   public:


      // Read by the measuring passes without the list's lock: a pass stops once it changes.
      std::atomic < long long > m_iGeneration{ 0 };
      long long m_iEnumerationCounter = 0;
      int m_iBaseSize = 0;
      // Font size in pixels of box 0, 1 and 2 (one entry in single-column mode).
      ::comparable_array < int > m_iaStateSize;
      ::rectangle_type < int > m_rectangleBuild{};


      font_list_data();
      ~font_list_data() override;


      ::collection::count entry_count();
      ::item * entry(::collection::index i);
      bool has_state_size(::collection::index iBox);
      int state_size(::collection::index iBox);
      void erase_entry(::collection::index i);
      void insert_empty_entry(::collection::index i);
      // Grows with empty entries; never shrinks.
      void extend_entries(::collection::count c);


   };


} // namespace write_text
