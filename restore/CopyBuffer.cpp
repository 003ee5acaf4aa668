/*
 * Takes the join's copy buffer from a BufferAllocator, trying the largest size first, and gives it
 * back on destruction; HeapAllocator serves it from malloc and free.
 */
#include "CopyBuffer.h"

#include <cstdlib>

void *HeapAllocator::allocate(std::size_t bytes)
{
    return std::malloc(bytes);
}

void HeapAllocator::release(void *block)
{
    std::free(block);
}

CopyBuffer::CopyBuffer(BufferAllocator &allocator) : m_allocator(allocator)
{
    for (int i = 0; i < Tries; ++i) {
        // i from 0 to 11 gives 1300000, 1200000, down to 200000.
        const std::size_t size = LargestSize - StepSize * static_cast<std::size_t>(i);
        if (void *block = m_allocator.allocate(size)) {
            m_data = static_cast<char *>(block);
            m_size = size;
            return;
        }
    }
}

CopyBuffer::~CopyBuffer()
{
    if (m_data)
        m_allocator.release(m_data);
}
