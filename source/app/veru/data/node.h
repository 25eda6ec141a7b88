#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"


namespace data
{


   // A named node of a tree with a text value and attributes; it owns its children and knows
   // its parent without owning it. Deriving trees give the kind and the link their meaning.
   class node :
      virtual public ::particle
   {
   public:


      ::particle * m_plink = nullptr;
      ::data::node * m_pparent = nullptr;
      int m_etype = 0;
      ::string m_strName;
      ::string m_strValue;
      ::property_set m_setAttribute;
      ::pointer_array < ::data::node > m_nodea;


      node();
      ~node() override;


      // What a deriving node carries besides its texts; none here.
      virtual ::particle * get_node_data();


   };


} // namespace data
