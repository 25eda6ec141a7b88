#include "veru/data/node.h"


namespace data
{


   node::node() = default;


   // Members go in reverse order: the children first (each loses this node's reference), then
   // the attributes, the value and the name; the link is not the node's.
   node::~node() = default;


   ::particle * node::get_node_data()
   {

      return nullptr;

   }


} // namespace data
