#pragma once


#include "veru/atom/atom.h"
#include "veru/matter/property_object.h"
#include "veru/message/action_context.h"


class extended_topic;
class handler_context;
namespace message { class message; }


// What subscribers are notified about: an id and a change counter.
// Minimal until signals are built: only what handler contexts read.
class topic :
   virtual public ::property_object
{
public:


   ::atom m_atom;
   long long m_lChangeCount = 0;
   // Delivery to listeners stops once its low byte is non-zero.
   long long m_iTopicWord = 256;
   // The sender that delivered the topic (the source itself when none was given).
   ::pointer < ::particle > m_pparticleThird;
   // The element the topic concerns and where its change came from.
   ::pointer < ::particle > m_pparticleElement;
   ::action_context m_actioncontext;
   // The message the topic reports (a key notice's key message), while it is delivered.
   ::message::message * m_pmessage = nullptr;


   explicit topic(const ::atom & atom = {});
   ~topic() override;


   void set_modified();

   // A context that has seen the current count; a count of 0 is always stale.
   bool is_up_to_date(const ::handler_context * phandlercontext) const;

   // The extended form of the topic: null for a plain one.
   virtual ::extended_topic * get_extended_topic();
   virtual const ::extended_topic * get_extended_topic() const;


};
