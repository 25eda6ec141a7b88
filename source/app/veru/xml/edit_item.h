#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/object/object.h"
#include "veru/payload/payload_fwd.h"


namespace xml
{


   enum enum_edit : int
   {
      e_edit_none = 0,
      e_edit_name = 2,
      e_edit_value = 3,
   };


   // One recorded change, its node named by the child indices from the document down.
   class edit_item :
      virtual public ::object
   {
   public:


      int m_iKind = e_edit_none;
      ::int64_array m_iaPath;
      ::string m_strName;
      ::string m_strValue;


      edit_item();
      // Shared through counted pointers, never copied.
      edit_item(const edit_item &) = delete;
      ~edit_item() override;


      edit_item & operator = (const edit_item &) = delete;


   };


} // namespace xml
