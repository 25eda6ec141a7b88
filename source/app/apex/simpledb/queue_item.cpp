#include "apex/simpledb/queue_item.h"

#include "veru/memory/block.h"


namespace simpledb
{


   queue_item::queue_item(const ::string & strKey, const ::block & block) :
      m_strKey(strKey)
   {

      // Written once and never grown: no growth room, which would make every queued value a page.
      m_memory.m_iAllocationAddition = 0;

      m_memory.assign(block.data(), block.size());

   }


   queue_item::~queue_item() = default;


} // namespace simpledb
