#pragma once


#include "veru/object/subparticle.h"
#include "veru/string/string.h"


namespace write_text
{


   // A family by name (kind 2) or by a stock number the platform node names.
   class font_family :
      virtual public ::subparticle
   {
   public:


      static constexpr int e_kind_named = 2;


      int m_iKind = e_kind_named;
      ::string m_strFamilyName;
      // The font enumeration's key of a private font file; not carried by a clone.
      ::string m_strFileKey;


      font_family(const ::scoped_string & scopedstrName = {});
      explicit font_family(int iStockKind);
      ~font_family() override;


      // The name, or the node's name for a stock number (empty without a node).
      ::string name() const;

      // Same kind and name, no file key.
      ::pointer < ::subparticle > clone() override;


   };


} // namespace write_text
