#include "veru/sequence/extended_topic.h"


extended_topic::extended_topic(const ::atom & atom) :
   ::topic(atom)
{

}


extended_topic::~extended_topic() = default;
