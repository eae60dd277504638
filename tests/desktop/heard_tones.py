#!/usr/bin/env python3
"""Usage: heard_tones.py RECORDING HZ:TICKS... The tones in a raw recording (signed 16-bit, mono, 44.1 kHz),
checked against the arguments in order: frequencies from the sign changes within 3 %, lengths within 10 %."""
import struct, sys
rate, tick_s = 44100, 1 / 18.2064819
data = open(sys.argv[1], 'rb').read()
expected = [tuple(map(float, arg.split(':'))) for arg in sys.argv[2:]]
samples = struct.unpack('<%dh' % (len(data) // 2), data[:len(data) // 2 * 2])
# Runs of one sign (half periods); silence between them separates tones.
runs, sign, length, after_silence = [], 0, 0, True
for s in samples:
    now = (s > 0) - (s < 0)
    if now == sign and now != 0:
        length += 1
        continue
    if sign != 0:
        runs.append((length, after_silence))
        after_silence = False
    if now == 0:
        after_silence = True
    sign, length = now, 1
if sign != 0:
    runs.append((length, after_silence))
# A tone is a stretch of half periods of one length; where two tones meet one half period may be cut or joined.
segments = []
for length, silence_before in runs:
    last = segments[-1] if segments else None
    if last and not silence_before and abs(length - last['half']) <= max(2, 0.2 * last['half']):
        last['runs'] += 1
        last['samples'] += length
    else:
        segments.append({'half': length, 'runs': 1, 'samples': length})
tones = [(rate * s['runs'] / (2 * s['samples']), s['samples'] / rate) for s in segments if s['runs'] >= 20]
describe = lambda ts: ', '.join('%.0f Hz %.0f ms' % (hz, 1000 * s) for hz, s in ts)
print('tones heard: ' + describe(tones))
wanted = [(hz, ticks * tick_s) for hz, ticks in expected]
if len(tones) != len(wanted) or any(abs(hz - w_hz) > 0.03 * w_hz or abs(s - w_s) > 0.1 * w_s
                                    for (hz, s), (w_hz, w_s) in zip(tones, wanted)):
    sys.exit('expected: ' + describe(wanted))
