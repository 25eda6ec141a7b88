#pragma once


#include "veru/collection/address_array.h"
#include "veru/collection/pointer_array.h"
#include "veru/object/particle.h"


// Wait statuses of one object: signaled_base + i for the object whose handle is
// at position i (with wait-all: all of them), abandoned_base + i (negative) for an
// abandoned mutex there.
constexpr long long signaled_base = 0x10000000LL;
constexpr long long abandoned_base = (long long) 0x8000000200000000ull;


// Waits on up to 64 synchronization objects at once, optionally also for
// window-message input of the calling thread. Only grows; filled by its owner
// before use, waited on by the owner's thread.
class synchronization_array :
   virtual public ::particle
{
public:


   static constexpr int MAXIMUM_OBJECTS = 64;


   ::pointer_array < ::subparticle > m_synchronizationa;
   ::address_array < void * > m_handlea;
   // Entry h: the number of objects right after handle h's object was added.
   unsigned char m_byteaIndex[MAXIMUM_OBJECTS] = {};


   synchronization_array();
   ~synchronization_array() override;


   // False for a duplicate or a 65th object. An object without a handle is held
   // but never waited on.
   bool add_item(::subparticle * psubparticle);


   // Any (or all) of the objects, or input new since the thread last looked at its
   // queue when uWakeMask (QS_ bits) is not 0. Outcomes are statuses, never thrown;
   // nothing to wait for (no handle, no mask) throws exception.
   virtual ::e_status wait(const ::veru::time & time, bool bWaitAll, unsigned int uWakeMask);

   // A position outside the object list throws error_index_out_of_bounds.
   virtual bool unlock(::collection::index iPosition, int iCount, int * piPreviousCount);
   virtual void unlock(::collection::index iPosition);
   virtual void not_implemented_operation();


   // All objects, without limit: success or error_failed.
   ::e_status wait_forever() override;


   using ::particle::unlock;


   ::collection::count handle_count() const { return m_handlea.get_count(); }


protected:


   ::subparticle * object_at(::collection::index iPosition);


};
