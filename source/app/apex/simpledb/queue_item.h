#pragma once


#include "veru/matter/matter.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"


namespace simpledb
{


   // One queued write, the normalised key and a copy of the bytes; or one queued read, whose
   // answer the writer puts in the item.
   class queue_item :
      public ::matter
   {
   public:


      ::string m_strKey;
      ::memory m_memory;
      bool m_bRead = false;
      bool m_bFound = false;


      // The key's text is shared, not copied.
      queue_item(const ::string & strKey, const ::block & block);
      ~queue_item() override;


   };


} // namespace simpledb
