#pragma once


#include "veru/object/quantum.h"
#include "veru/object/pointer.h"
#include "veru/string/string_fwd.h"
#include "veru/task/time.h"


class particle;


// Adds the reference count and the run, wait and lock protocol.
class subparticle :
   virtual public ::quantum
{
public:


   long long m_countReference = 1;
   ::pointer < ::subparticle > m_pnotify;


   subparticle() = default;
   // Copies the count as it is: copies live on the stack or are thrown (a heap copy starts from 1 itself).
   subparticle(const subparticle & subparticle);
   ~subparticle() override;


   long long increment_reference_count();
   long long release();


   virtual void initialize(::particle * pparticleOwner);
   virtual void notify_completion(long long iA, long long iB);
   virtual bool is_flag_49_set();
   virtual bool query_false();
   virtual void protected_run();
   virtual void copy_type_name(char * pszBuffer, long long iBufferSize);
   virtual ::string get_text();
   virtual void call(long long iA, long long iB, long long iC);
   virtual bool run();
   virtual ::veru::time default_wait_timeout();
   virtual bool step();
   // The first validity check of an object; its flag bit 0 (is_flag_0_set) is the second.
   virtual bool is_ok();
   virtual bool is_flag_0_set();
   virtual long long size_hint();
   virtual void on_hook_a();
   virtual void on_hook_b();
   virtual long long finalize();
   virtual void on_hook_c();
   virtual void on_hook_d();
   virtual ::pointer < ::subparticle > clone();
   virtual void destroy();
   virtual void on_hook_e();
   virtual void interface_only_b();
   virtual void interface_only_c();
   virtual ::veru::time timeout();
   virtual void set_timeout(const ::veru::time & time);
   // The operating system's wait handle of the object (null: nothing to wait on).
   virtual void * os_handle();
   virtual ::e_status & wait_for(::e_status & estatus, const ::veru::time & time);
   virtual ::e_status & wait(::e_status & estatus);
   virtual ::e_status timed_wait(const ::veru::time & time);
   virtual ::e_status wait_forever();
   virtual bool _lock_for(const ::veru::time & time);
   virtual bool _lock();
   virtual bool lock_for(const ::veru::time & time);
   virtual bool lock();
   virtual bool is_locked();
   // Releases iCount holds at once (a semaphore's); the count before them goes to
   // *piPreviousCount when not null. Objects without holds do nothing and answer true.
   virtual bool unlock(int iCount, int * piPreviousCount);
   virtual void unlock();
   virtual void on_hook_g();
   virtual void on_hook_h();
   virtual void set_flag_0x4000000();
   virtual void clear_flag_0x4000000();
   virtual long long get_zero_b();
   virtual void on_hook_i();
   virtual void on_hook_j();
   virtual bool query_false_b();
   virtual void on_hook_k();


   // What a completion target (m_pnotify) is told when a protected run it watches ends.
   virtual void on_completion(::subparticle * psubparticle, long long iA, long long iB);


};


// Informational; plain integer, may lose increments under contention.
extern int g_iProtectedRunCount;


// The time-out status of the object model's waits (0xFFFFFFFF80000045).
constexpr ::enum_status WAIT_TIMEOUT_STATUS = ::error_wait_timeout;
