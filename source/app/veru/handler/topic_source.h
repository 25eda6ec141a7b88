#pragma once


class topic;


// Anything that answers the topic it notifies about (a signal).
class topic_source
{
public:


   virtual ~topic_source() = default;


   virtual ::topic * source_topic() = 0;


};
