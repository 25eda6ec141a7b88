#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/count.h"

#include <map>
#include <string>


class payload;
class property_set;


namespace http
{


   // The positions of a header set's keys while a head is read into it: finding each key of a
   // head in the set itself would cost the square of the head's line count. Ordered, not
   // hashed: a peer choosing colliding keys cannot bring that cost back.
   class header_index
   {
   public:


      // The set's value under the key, added when missing; a repeated key keeps its first place.
      ::payload & get_or_add(::property_set & set, const ::atom & atomKey);
      // Before the next head: the set may have been cleared or changed in between.
      void forget();


   protected:


      ::property_set * m_pset = nullptr;
      ::collection::count m_countIndexed = 0;
      std::map < std::string, ::collection::index > m_mapIndex;


      void index_set(::property_set & set);
      ::collection::index find_index(::property_set & set, const ::atom & atomKey, const std::string & strKey);


   };


} // namespace http
