#include "apex/simpledb/queue_item.h"

#include "veru/memory/block.h"


namespace simpledb
{


   queue_item::queue_item(const ::scoped_string & scopedstrKey, const ::block & block) :
      m_strKey(scopedstrKey),
      m_memory(block)
   {

   }


   queue_item::~queue_item() = default;


} // namespace simpledb
