#pragma once

#include <cstddef>

// Where the copy buffer's memory comes from; the program uses the heap.
class BufferAllocator
{
  public:
    virtual ~BufferAllocator() = default;
    virtual void *allocate(std::size_t bytes) = 0; // nullptr when the memory is not there
    virtual void release(void *block) = 0;
};

class HeapAllocator : public BufferAllocator
{
  public:
    void *allocate(std::size_t bytes) override;
    void release(void *block) override;
};

// The join's copy buffer: 1300000 bytes, or 100000 bytes less for each size that cannot be had,
// trying 12 sizes in all (down to 200000). Released when it goes out of scope.
class CopyBuffer
{
  public:
    static constexpr std::size_t LargestSize = 1300000;
    static constexpr std::size_t StepSize = 100000;
    static constexpr int Tries = 12;

    explicit CopyBuffer(BufferAllocator &allocator);
    ~CopyBuffer();
    CopyBuffer(const CopyBuffer &) = delete;
    CopyBuffer &operator=(const CopyBuffer &) = delete;

    bool valid() const { return m_data != nullptr; }
    char *data() const { return m_data; }
    std::size_t size() const { return m_size; }

  private:
    BufferAllocator &m_allocator;
    char *m_data = nullptr;
    std::size_t m_size = 0;
};
