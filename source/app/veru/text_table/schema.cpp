#include "veru/text_table/schema.h"


namespace text
{


   schema::schema()
   {

      init_hash_table(bucket_count);

   }


   schema::~schema()
   {

   }


   ::string schema::text(const ::atom & atomId) const
   {

      auto pnode = find_node(atomId);

      if (!pnode)
      {

         return {};

      }

      return pnode->m_value;

   }


} // namespace text
