#include "veru/sequence/extended_topic.h"


extended_topic::extended_topic(const ::atom & atom) :
   ::topic(atom)
{

}


extended_topic::~extended_topic() = default;


::extended_topic * extended_topic::get_extended_topic()
{

   return this;

}


const ::extended_topic * extended_topic::get_extended_topic() const
{

   return this;

}
