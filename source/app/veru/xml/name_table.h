#pragma once


#include "veru/string/string.h"

#include <vector>


namespace xml
{


   // The element and attribute names of one parse: a name met again shares the text of its
   // first copy (a counted string) instead of making one more. Holds a few hundred names;
   // past that, names are copied as they come.
   class name_table
   {
   public:


      name_table();


      ::string name(const char * p, long long iLength);


   protected:


      static constexpr unsigned int s_uSlots = 512;
      static constexpr int s_iNamesKept = 384;


      std::vector < ::string > m_straSlot;
      int m_iNames = 0;


   };


} // namespace xml
