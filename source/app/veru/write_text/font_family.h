#pragma once


#include "veru/object/subparticle.h"
#include "veru/string/string.h"


namespace write_text
{


   class font_family :
      virtual public ::subparticle
   {
   public:


      ::string m_strFamilyName;


      font_family(const ::scoped_string & scopedstrName = {});
      ~font_family() override;


   };


} // namespace write_text
